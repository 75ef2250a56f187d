#include "resources/PackedResources.h"

#include "resources/EmbeddedFile.h"
#include "resources/PackedArchive.h"

// The archive the artwork generator wrote at build time, taken into
// read-only data as it is. MARLUNE_PACKED_ARCHIVE is its path.
MARLUNE_EMBED_FILE(marlune_packed_archive, MARLUNE_PACKED_ARCHIVE)

std::optional<std::span<const std::uint8_t>> packedResource(int id) {
    if (id < 0) return std::nullopt;
    const std::span<const std::uint8_t> archive(marlune_packed_archive, marlune_packed_archive_end);
    return packed_archive::find(archive, std::uint32_t(id));
}
