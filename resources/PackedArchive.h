#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The packed artwork travels as one file, written at build time by
// tools/artwork and compiled into the program whole: a count, then an id,
// an offset and a size for each resource, then the resources' bytes one
// after another. All numbers are 32-bit little-endian; offsets count from
// the start of the file. The generator's list of what it packs is then the
// only list of packed ids.
namespace packed_archive {

struct Entry {
    std::uint32_t id;
    std::vector<std::uint8_t> bytes;
};

namespace detail {
inline void putU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = std::uint8_t(v >> (8 * i));
}
inline std::uint32_t getU32(std::span<const std::uint8_t> in, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(in[at + i]) << (8 * i);
    return v;
}
}  // namespace detail

inline std::vector<std::uint8_t> pack(const std::vector<Entry>& entries) {
    const std::size_t indexSize = 4 + 12 * entries.size();
    std::vector<std::uint8_t> out(indexSize);
    detail::putU32(out, 0, std::uint32_t(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t record = 4 + 12 * i;
        detail::putU32(out, record, entries[i].id);
        detail::putU32(out, record + 4, std::uint32_t(out.size()));
        detail::putU32(out, record + 8, std::uint32_t(entries[i].bytes.size()));
        out.insert(out.end(), entries[i].bytes.begin(), entries[i].bytes.end());
    }
    return out;
}

// The bytes of resource `id`; none when the archive has no such resource or
// its index points outside the archive.
inline std::optional<std::span<const std::uint8_t>> find(std::span<const std::uint8_t> archive,
                                                         std::uint32_t id) {
    if (archive.size() < 4) return std::nullopt;
    const std::uint64_t count = detail::getU32(archive, 0);
    if (4 + 12 * count > archive.size()) return std::nullopt;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 4 + 12 * i;
        if (detail::getU32(archive, record) != id) continue;
        const std::uint64_t offset = detail::getU32(archive, record + 4);
        const std::uint64_t size = detail::getU32(archive, record + 8);
        if (offset + size > archive.size()) return std::nullopt;
        return archive.subspan(offset, size);
    }
    return std::nullopt;
}

}  // namespace packed_archive
