#include "resources/PackedResources.h"

#include "resources/EmbeddedFile.h"
#include "resources/PackedArchive.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

// The archive the artwork generator wrote at build time, taken into
// read-only data as it is. MARLUNE_PACKED_ARCHIVE is its path.
MARLUNE_EMBED_FILE(marlune_packed_archive, MARLUNE_PACKED_ARCHIVE)

std::optional<std::span<const std::uint8_t>> packedResource(int id) {
    if (id < 0) return std::nullopt;
    const std::span<const std::uint8_t> archive(marlune_packed_archive, marlune_packed_archive_end);
    return packed_archive::find(archive, std::uint32_t(id));
}

void releasePackedResourcePages() {
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto begin = (std::uintptr_t(marlune_packed_archive) + page - 1) / page * page;
    const auto end = std::uintptr_t(marlune_packed_archive_end) / page * page;
    // Clean pages of the executable's mapping: dropped, they read back the same.
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}
