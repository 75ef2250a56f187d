#include "resources/PackedResources.h"

#include "resources/EmbeddedFile.h"

// The scrambled files the artwork generator wrote at build time, taken into
// read-only data as they are. MARLUNE_PACKED_DIR is the generator's output.
#define MARLUNE_PACK(id) MARLUNE_EMBED_FILE(marlune_packed_##id, MARLUNE_PACKED_DIR "/" #id ".ad")

#define MARLUNE_ENTRY(id) {id, marlune_packed_##id, marlune_packed_##id##_end}

MARLUNE_PACK(154)
MARLUNE_PACK(227)
MARLUNE_PACK(10000)
MARLUNE_PACK(10001)
MARLUNE_PACK(10002)
MARLUNE_PACK(10003)
MARLUNE_PACK(10004)
MARLUNE_PACK(10005)
MARLUNE_PACK(10006)
MARLUNE_PACK(10007)
MARLUNE_PACK(10008)
MARLUNE_PACK(10009)
MARLUNE_PACK(10010)
MARLUNE_PACK(10011)
MARLUNE_PACK(10012)
MARLUNE_PACK(10013)

namespace {

struct Packed {
    int id;
    const std::uint8_t* begin;
    const std::uint8_t* end;
};

const Packed packed[] = {
    MARLUNE_ENTRY(154),   MARLUNE_ENTRY(227),   MARLUNE_ENTRY(10000), MARLUNE_ENTRY(10001),
    MARLUNE_ENTRY(10002), MARLUNE_ENTRY(10003), MARLUNE_ENTRY(10004), MARLUNE_ENTRY(10005),
    MARLUNE_ENTRY(10006), MARLUNE_ENTRY(10007), MARLUNE_ENTRY(10008), MARLUNE_ENTRY(10009),
    MARLUNE_ENTRY(10010), MARLUNE_ENTRY(10011), MARLUNE_ENTRY(10012), MARLUNE_ENTRY(10013),
};

}  // namespace

std::optional<std::span<const std::uint8_t>> packedResource(int id) {
    for (const Packed& p : packed)
        if (p.id == id) return std::span<const std::uint8_t>(p.begin, p.end);
    return std::nullopt;
}
