#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Well-formed Windows bitmaps for tests, built byte by byte, and helpers to
// break them. Pixels are given top row first as (red, green, blue) for
// 24/32-bit pictures (alpha 255 for 32-bit) or as palette indexes for
// 8-bit ones.
struct Rgb {
    std::uint8_t r, g, b;
};

using Bytes = std::vector<std::uint8_t>;

// A bottom-up BI_RGB bitmap with a 40-byte information header. `pixel(x, y)`
// gives the colour at column x of row y counted from the top.
Bytes makeTrueColourBitmap(int width, int height, int bitCount,
                           const std::function<Rgb(int x, int y)>& pixel);

// An 8-bit bitmap with `palette` (colours-used set to its length, or 0 when
// `coloursUsedZero` and the palette has 256 entries).
Bytes makeIndexedBitmap(int width, int height, const std::vector<Rgb>& palette,
                        const std::function<std::uint8_t(int x, int y)>& index,
                        bool coloursUsedZero = false);

inline void put32(Bytes& file, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) file.at(at + i) = std::uint8_t(value >> (8 * i));
}
inline void put16(Bytes& file, std::size_t at, std::uint16_t value) {
    file.at(at) = std::uint8_t(value);
    file.at(at + 1) = std::uint8_t(value >> 8);
}

// Field offsets in the file.
namespace bmp {
inline constexpr std::size_t type = 0, fileSize = 2, pixelOffset = 10, infoSize = 14, width = 18,
                             height = 22, planes = 26, bitCount = 28, compression = 30,
                             imageSize = 34, coloursUsed = 46;
}
