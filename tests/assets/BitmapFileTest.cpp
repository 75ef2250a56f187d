/*
 * Checks the two bitmap readers against files built by BitmapBuilder. decodeKeyedBitmap turns a
 * 24-bit file into bottom-up RGBA with exact black made transparent. parseStoredBitmap and
 * expandThroughPalette locate the pixels and palette inside the file's own bytes and widen 8-bit
 * pixels to padded 24-bit rows. The last two tests feed a table of files that each differ from a
 * valid base in one field, then confirm the bases themselves are accepted.
 */
#include "BitmapBuilder.h"
#include "assets/BitmapFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Never black, since red is at least 10, and within a byte for the 6 x 4 pictures here, so keying
// leaves these pixels opaque.
Rgb gradient(int x, int y) { return {std::uint8_t(10 + x), std::uint8_t(100 + y), std::uint8_t(200 + x + y)}; }

// RGBA of the keyed image at column x of row y counted from the top.
std::array<int, 4> keyedPixel(const KeyedImage& image, int x, int y) {
    // RGBA rows are bottom-up like the file's, 4 bytes a pixel with no padding. In a 3-row, 5-wide
    // image, y 0 is stored row 2, so (1, 0) starts at (2 * 5 + 1) * 4 = 44.
    const std::size_t at = (std::size_t(image.height - 1 - y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

}  // namespace

TEST(KeyedBitmapTest, SwapsToRgbSkipsRowPaddingAndKeysOnlyExactBlack) {
    // 5 pixels of 3 bytes: each row carries one byte of padding.
    const Bytes file = makeTrueColourBitmap(5, 3, 24, [](int x, int y) -> Rgb {
        // Only the exact black pixel loses its alpha; one unit of blue or of red keeps it at 255.
        if (x == 0 && y == 0) return {0, 0, 0};
        if (x == 1 && y == 0) return {0, 0, 1};
        if (x == 2 && y == 0) return {1, 0, 0};
        return gradient(x, y);
    });
    const auto image = decodeKeyedBitmap(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(image->height, 3);
    ASSERT_EQ(image->rgba.size(), 5u * 3 * 4);
    EXPECT_EQ(keyedPixel(*image, 0, 0), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(keyedPixel(*image, 1, 0), (std::array<int, 4>{0, 0, 1, 255}));
    EXPECT_EQ(keyedPixel(*image, 2, 0), (std::array<int, 4>{1, 0, 0, 255}));
    // The inner loop skips the three special pixels of the top row.
    for (int y = 0; y < 3; ++y)
        for (int x = (y == 0 ? 3 : 0); x < 5; ++x) {
            const Rgb c = gradient(x, y);
            EXPECT_EQ(keyedPixel(*image, x, y), (std::array<int, 4>{c.r, c.g, c.b, 255}))
                << x << "," << y;
        }
}

TEST(KeyedBitmapTest, ReadsPixelsFromTheOffsetNotRightAfterTheHeader) {
    Bytes file = makeTrueColourBitmap(4, 1, 24, [](int, int) { return Rgb{9, 8, 7}; });
    // Six bytes of 0xEE go between the header and the pixels, and the pixel offset field is moved
    // to 60 to match; the size fields keep their built values.
    file.insert(file.begin() + 54, 6, 0xEE);  // a gap before the pixels
    put32(file, bmp::pixelOffset, 60);
    const auto image = decodeKeyedBitmap(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(keyedPixel(*image, 3, 0), (std::array<int, 4>{9, 8, 7, 255}));
}

TEST(StoredBitmapTest, LocatesPixelsOfEachDepth) {
    for (int bits : {24, 32}) {
        const Bytes file = makeTrueColourBitmap(5, 2, bits, gradient);
        const auto bitmap = parseStoredBitmap(file);
        ASSERT_TRUE(bitmap) << bits;
        EXPECT_EQ(bitmap->bitCount, bits);
        // Width 5 gives 15 bytes padded to 16 at 24 bits, and 20 bytes at 32 bits.
        EXPECT_EQ(bitmap->stride, bits == 24 ? 16u : 20u);
        // Compared by address: the parsed pixels are a view into the file's buffer, so the file
        // must outlive the result.
        EXPECT_EQ(bitmap->pixels.data(), file.data() + 54);
        EXPECT_EQ(bitmap->pixels.size(), bitmap->stride * 2);
        EXPECT_TRUE(bitmap->palette.empty());
    }
    // A larger information header moves what follows it.
    Bytes file = makeIndexedBitmap(2, 1, {{1, 2, 3}, {4, 5, 6}}, [](int x, int) { return x; });
    // 84 zero bytes turn the 40-byte information header into one of 124. The pixel offset field
    // still holds the built 62, yet the pixels are expected right after the 8-byte palette, at
    // 146.
    file.insert(file.begin() + 54, 84, 0);
    put32(file, bmp::infoSize, 124);
    const auto bitmap = parseStoredBitmap(file);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->palette.data(), file.data() + 14 + 124);
    EXPECT_EQ(bitmap->pixels.data(), file.data() + 14 + 124 + 8);
}

TEST(StoredBitmapTest, ExpandsThroughThePaletteWithOutOfRangeIndexesBlack) {
    // Two colours used; index 2 and 255 are past the palette.
    const Bytes file = makeIndexedBitmap(5, 2, {{10, 20, 30}, {40, 50, 60}},
                                         [](int x, int y) -> std::uint8_t {
                                             const std::uint8_t row[5] = {0, 1, 2, 255, 1};
                                             return y == 0 ? row[x] : 0;
                                         });
    const auto bitmap = parseStoredBitmap(file);
    ASSERT_TRUE(bitmap);
    // Palette size is counted in bytes: 2 entries of 4.
    EXPECT_EQ(bitmap->palette.size(), 8u);
    const Bytes expanded = expandThroughPalette(*bitmap);
    // 5 x 3 bytes padded to 16 per row; the top row is stored last.
    ASSERT_EQ(expanded.size(), 32u);
    const Bytes top(expanded.begin() + 16, expanded.end());
    // Index 0 gives the palette's (10, 20, 30) as 30, 20, 10, and index 1 gives 60, 50, 40.
    // Indexes 2 and 255 give three zeros each, and one zero pads the row.
    EXPECT_EQ(top, (Bytes{30, 20, 10, 60, 50, 40, 0, 0, 0, 0, 0, 0, 60, 50, 40, 0}));
    const Bytes bottom(expanded.begin(), expanded.begin() + 16);
    EXPECT_EQ(bottom, (Bytes{30, 20, 10, 30, 20, 10, 30, 20, 10, 30, 20, 10, 30, 20, 10, 0}));

    // Colours-used 0 means the full 256 entries.
    std::vector<Rgb> full(256, Rgb{1, 1, 1});
    full[255] = {7, 8, 9};
    const Bytes all = makeIndexedBitmap(1, 1, full, [](int, int) { return 255; }, true);
    const auto bitmap256 = parseStoredBitmap(all);
    ASSERT_TRUE(bitmap256);
    // Colours-used 0 at 8 bits gives 256 entries, 1024 bytes. The single pixel expands to the
    // blue, green and red of entry 255 plus one padding byte.
    EXPECT_EQ(bitmap256->palette.size(), 1024u);
    EXPECT_EQ(expandThroughPalette(*bitmap256), (Bytes{9, 8, 7, 0}));
}

// Files that lie about themselves. Each must give nothing from the parsers
// it names, and never a read outside the file (the sanitizer build runs
// these too).
namespace {

// Bit flags: Both is Keyed | Stored, so one case can name either parser or both.
enum Parsers { Keyed = 1, Stored = 2, Both = 3 };

struct Malformed {
    std::string name;
    Bytes file;
    Parsers rejectedBy;
};

Bytes base24() { return makeTrueColourBitmap(6, 4, 24, gradient); }
Bytes base8() {
    // Three colours with indexes x % 3, at 8 bits, in rows of 6 bytes padded to 8.
    return makeIndexedBitmap(6, 4, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, [](int x, int) { return x % 3; });
}

// Each helper takes the file by value, so every case patches or cuts its own copy of the base and
// differs from it in one place.
Bytes with(Bytes file, std::size_t at, std::uint32_t value) {
    put32(file, at, value);
    return file;
}
Bytes with16(Bytes file, std::size_t at, std::uint16_t value) {
    put16(file, at, value);
    return file;
}
Bytes cut(Bytes file, std::size_t keep) {
    file.resize(keep);
    return file;
}

std::vector<Malformed> malformedFiles() {
    const Bytes b24 = base24(), b8 = base8();
    // Each case is tried only on the parsers it names; the other parser is not asserted either
    // way.
    return {
        {"empty", {}, Both},
        {"one byte", {'B'}, Both},
        {"file header only", cut(b24, 14), Both},
        {"information header cut short", cut(b24, 53), Both},
        {"not BM", with16(b24, bmp::type, 0x4142), Both},
        {"zero width", with(b24, bmp::width, 0), Both},
        {"negative width", with(b24, bmp::width, std::uint32_t(-6)), Both},
        {"huge width", with(b24, bmp::width, 0x7fffffff), Both},
        {"width past the side limit", with(b24, bmp::width, 16385), Both},
        {"zero height", with(b24, bmp::height, 0), Both},
        {"top-down height", with(b24, bmp::height, std::uint32_t(-4)), Both},
        {"most negative height", with(b24, bmp::height, 0x80000000u), Both},
        {"huge height", with(b24, bmp::height, 0x40000000), Both},
        {"huge picture in a small file", with(with(b24, bmp::width, 16384), bmp::height, 16384), Both},
        {"core header size", with(b24, bmp::infoSize, 12), Both},
        {"header longer than the file", with(b24, bmp::infoSize, 0xfffffff0u), Both},
        {"run-length compressed", with(b24, bmp::compression, 1), Both},
        {"bit fields", with(b24, bmp::compression, 3), Both},
        {"16 bits", with16(b24, bmp::bitCount, 16), Both},
        {"4 bits", with16(b24, bmp::bitCount, 4), Both},
        {"1 bit", with16(b24, bmp::bitCount, 1), Both},
        {"0 bits", with16(b24, bmp::bitCount, 0), Both},
        {"65535 bits", with16(b24, bmp::bitCount, 0xffff), Both},
        {"8 bits for the keyed loader", b8, Keyed},
        {"32 bits for the keyed loader", makeTrueColourBitmap(6, 4, 32, gradient), Keyed},
        {"last pixel row cut short", cut(b24, b24.size() - 1), Both},
        {"pixels missing", cut(b24, 54), Both},
        {"image size 0", with(b24, bmp::imageSize, 0), Keyed},
        {"image size below the picture", with(b24, bmp::imageSize, 6 * 4 * 3), Keyed},
        {"image size past the file", with(b24, bmp::imageSize, 1000), Keyed},
        {"image size of 4 GiB", with(b24, bmp::imageSize, 0xffffffffu), Keyed},
        {"pixel offset past the file", with(b24, bmp::pixelOffset, 0xfffffff0u), Keyed},
        {"pixel offset at the last byte", with(b24, bmp::pixelOffset, std::uint32_t(b24.size() - 1)), Keyed},
        {"palette of 257 entries", with(b8, bmp::coloursUsed, 257), Stored},
        {"palette of 2^30 entries", with(b8, bmp::coloursUsed, 0x40000000), Stored},
        {"palette of 2^32-1 entries", with(b8, bmp::coloursUsed, 0xffffffffu), Stored},
        {"palette longer than the file", with(cut(b8, 54 + 12), bmp::coloursUsed, 200), Stored},
        {"256-entry palette in a 3-entry file", with(b8, bmp::coloursUsed, 0), Stored},
        {"8-bit pixels cut short", cut(b8, b8.size() - 1), Stored},
    };
}

}  // namespace

TEST(MalformedBitmapTest, EveryLieIsRefused) {
    for (const Malformed& m : malformedFiles()) {
        // SCOPED_TRACE adds the case's name to any failure inside this iteration.
        SCOPED_TRACE(m.name);
        if (m.rejectedBy & Keyed) {
            EXPECT_FALSE(decodeKeyedBitmap(m.file));
        }
        if (m.rejectedBy & Stored) {
            EXPECT_FALSE(parseStoredBitmap(m.file));
        }
    }
}

TEST(MalformedBitmapTest, TheUnbrokenFilesAreAccepted) {
    // So that each refusal above comes from its one broken field.
    EXPECT_TRUE(decodeKeyedBitmap(base24()));
    EXPECT_TRUE(parseStoredBitmap(base24()));
    EXPECT_TRUE(parseStoredBitmap(base8()));
}
