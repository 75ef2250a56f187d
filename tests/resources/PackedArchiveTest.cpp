/*
 * Tests packed_archive::pack and find. pack writes a count, then one 12-byte index entry per
 * resource, then the resource bodies. find returns a view of a resource's bytes by id, or nothing.
 * The second test checks that find refuses any entry lying beyond the end of a truncated archive.
 */
#include "resources/PackedArchive.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

std::vector<std::uint8_t> bytesOf(std::optional<std::span<const std::uint8_t>> found) {
    if (!found) return {};
    return {found->begin(), found->end()};
}

}  // namespace

TEST(PackedArchive, EachResourceComesBackWholeByItsId) {
    const std::vector<std::uint8_t> archive =
        packed_archive::pack({{154, {1, 2, 3}}, {10000, {}}, {227, {9, 8}}});
    // The index as laid out: a count, then id, offset and size, little-endian.
    ASSERT_EQ(archive.size(), 4u + 3 * 12 + 5);
    EXPECT_EQ((std::vector<std::uint8_t>(archive.begin(), archive.begin() + 16)),
              (std::vector<std::uint8_t>{3, 0, 0, 0, 154, 0, 0, 0, 40, 0, 0, 0, 3, 0, 0, 0}));

    EXPECT_EQ(bytesOf(packed_archive::find(archive, 154)), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(bytesOf(packed_archive::find(archive, 227)), (std::vector<std::uint8_t>{9, 8}));
    const auto empty = packed_archive::find(archive, 10000);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(packed_archive::find(archive, 155));
}

TEST(PackedArchive, ACutOffArchiveFindsNothingOutsideIt) {
    // 28 bytes of index, then resource 1 in bytes 28-31 and resource 2 in byte 32.
    const std::vector<std::uint8_t> archive = packed_archive::pack({{1, {1, 2, 3, 4}}, {2, {5}}});
    ASSERT_EQ(archive.size(), 33u);
    struct Case {
        std::size_t size;
        bool firstFound;
    };
    // Only at 32 bytes does resource 1's span, bytes 28 to 31, lie wholly inside; resource 2 at
    // byte 32 never fits in any of these cuts.
    for (const Case c : {Case{0, false}, Case{3, false}, Case{4, false}, Case{27, false},
                         Case{28, false}, Case{31, false}, Case{32, true}}) {
        SCOPED_TRACE(c.size);
        const std::span<const std::uint8_t> cut(archive.data(), c.size);
        const std::vector<std::uint8_t> first = bytesOf(packed_archive::find(cut, 1));
        EXPECT_EQ(first, c.firstFound ? std::vector<std::uint8_t>({1, 2, 3, 4})
                                      : std::vector<std::uint8_t>());
        EXPECT_FALSE(packed_archive::find(cut, 2));
    }
}
