#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Windows bitmap files as the program's two picture loaders read them.
// Parsing only, no OpenGL: every header field is checked against the real
// size of the file before it is used, so a lying or cut-off file gives
// nothing instead of a read past its end.

// Neither side of a picture may exceed this; it bounds every buffer the
// loaders allocate from header fields.
inline constexpr std::int32_t maxBitmapSide = 16384;

// The mipmapped background: a 24-bit picture as RGBA, bottom row first,
// rows packed (width * 4 bytes). Exact black becomes transparent.
struct KeyedImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

// The keyed loader's reading: "BM", then width x height 24-bit pixels at
// the pixel-data offset, of which the image-size field must cover at
// least the whole picture. Rows are read with their padding to 4 bytes
// skipped, whatever the width.
std::optional<KeyedImage> decodeKeyedBitmap(std::span<const std::uint8_t> file);

// An 8-, 24- or 32-bit picture as stored: bottom-up rows of `stride`
// bytes, viewing the file's own bytes. 8-bit pictures carry their palette
// (blue, green, red, reserved per entry).
struct StoredBitmap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    int bitCount = 0;
    std::size_t stride = 0;
    std::span<const std::uint8_t> pixels;   // stride * height bytes
    std::span<const std::uint8_t> palette;  // 4 bytes per entry, 8-bit only
};

// The power-of-two loader's reading: "BM", the information header, then
// for 8-bit pictures the palette (colours-used entries, 256 when 0), then
// the pixels. The file header's pixel-data offset is not consulted.
std::optional<StoredBitmap> parseStoredBitmap(std::span<const std::uint8_t> file);

// Bytes per row of a picture `width` pixels wide at `bitCount` bits per
// pixel, padded to a multiple of 4 as in the file (and as OpenGL's default
// unpack alignment expects).
constexpr std::size_t paddedRowBytes(std::int64_t width, int bitCount) {
    return std::size_t((bitCount * width + 31) / 32 * 4);
}

// An 8-bit picture expanded through its palette into 24-bit blue, green,
// red rows padded to 4 bytes. An index past the palette's end gives black.
std::vector<std::uint8_t> expandThroughPalette(const StoredBitmap& bitmap);
