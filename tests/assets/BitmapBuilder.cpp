/*
 * Builds uncompressed bitmap files in memory. headers writes the 54-byte file and information
 * header and reserves room for a palette; the two makers then append pixel rows, bottom row first,
 * each padded to its stride.
 */
#include "BitmapBuilder.h"

namespace {

// Row length rounded up to a multiple of 4 bytes: 5 pixels at 24 bits give (120 + 31) / 32 * 4 =
// 16 bytes.
std::size_t stride(int width, int bitCount) { return std::size_t((bitCount * width + 31) / 32 * 4); }

Bytes headers(int width, int height, int bitCount, std::size_t paletteBytes) {
    const std::size_t imageBytes = stride(width, bitCount) * std::size_t(height);
    // Fields not set below, compression and colours used among them, stay 0. put32 and put16 use
    // at(), so an offset past the vector throws.
    Bytes file(54 + paletteBytes, 0);
    file[0] = 'B';
    file[1] = 'M';
    put32(file, bmp::fileSize, std::uint32_t(54 + paletteBytes + imageBytes));
    put32(file, bmp::pixelOffset, std::uint32_t(54 + paletteBytes));
    put32(file, bmp::infoSize, 40);
    put32(file, bmp::width, std::uint32_t(width));
    put32(file, bmp::height, std::uint32_t(height));
    put16(file, bmp::planes, 1);
    put16(file, bmp::bitCount, std::uint16_t(bitCount));
    put32(file, bmp::imageSize, std::uint32_t(imageBytes));
    return file;
}

}  // namespace

Bytes makeTrueColourBitmap(int width, int height, int bitCount,
                           const std::function<Rgb(int x, int y)>& pixel) {
    Bytes file = headers(width, height, bitCount, 0);
    const int bytes = bitCount / 8;
    // Rows are written from the bottom while `pixel` is asked with rows counted from the top.
    // Colours are stored blue, green, red, and padding stays 0.
    for (int row = height - 1; row >= 0; --row) {
        Bytes line(stride(width, bitCount), 0);
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixel(x, row);
            line[std::size_t(x * bytes)] = c.b;
            line[std::size_t(x * bytes + 1)] = c.g;
            line[std::size_t(x * bytes + 2)] = c.r;
            if (bytes == 4) line[std::size_t(x * bytes + 3)] = 255;
        }
        file.insert(file.end(), line.begin(), line.end());
    }
    return file;
}

Bytes makeIndexedBitmap(int width, int height, const std::vector<Rgb>& palette,
                        const std::function<std::uint8_t(int x, int y)>& index,
                        bool coloursUsedZero) {
    Bytes file = headers(width, height, 8, palette.size() * 4);
    put32(file, bmp::coloursUsed, coloursUsedZero ? 0 : std::uint32_t(palette.size()));
    // Each entry takes 4 bytes at 54 + 4i: blue, green, red, then a zero left by headers. Indexes
    // are written as given.
    for (std::size_t i = 0; i < palette.size(); ++i) {
        file[54 + 4 * i] = palette[i].b;
        file[54 + 4 * i + 1] = palette[i].g;
        file[54 + 4 * i + 2] = palette[i].r;
    }
    for (int row = height - 1; row >= 0; --row) {
        Bytes line(stride(width, 8), 0);
        for (int x = 0; x < width; ++x) line[std::size_t(x)] = index(x, row);
        file.insert(file.end(), line.begin(), line.end());
    }
    return file;
}
