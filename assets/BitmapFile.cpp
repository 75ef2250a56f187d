/*
 * Reads bitmap headers at fixed little-endian offsets. It checks the headers against the file's
 * length, then either decodes 24-bit pixels into keyed RGBA or returns spans into the file for 8-,
 * 24- or 32-bit pictures. Both loaders go through readHeaders first. expandThroughPalette works on
 * a StoredBitmap that parseStoredBitmap has already bounded.
 */
#include "assets/BitmapFile.h"

namespace {

constexpr std::size_t fileHeaderBytes = 14;
constexpr std::size_t infoHeaderBytes = 40;

// These read little-endian values: the bytes 0x34 0x12 give 0x1234.
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint16_t(b[at] | b[at + 1] << 8);
}

std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

struct Headers {
    std::uint32_t pixelOffset;
    std::uint32_t infoSize;
    std::int32_t width;
    std::int32_t height;
    int bitCount;
    std::uint32_t compression;
    std::uint32_t imageSize;
    std::uint32_t coloursUsed;
};

// The two headers, with the checks both loaders share: a picture of a sane
// positive size, stored bottom-up and uncompressed, whose information
// header lies wholly inside the file.
std::optional<Headers> readHeaders(std::span<const std::uint8_t> file) {
    // At least 54 bytes are required, so every fixed-offset read below, the last ending at byte
    // 49, lies inside the file.
    if (file.size() < fileHeaderBytes + infoHeaderBytes) return std::nullopt;
    if (file[0] != 'B' || file[1] != 'M') return std::nullopt;
    Headers h{};
    h.pixelOffset = u32(file, 10);
    h.infoSize = u32(file, 14);
    h.width = std::int32_t(u32(file, 18));
    h.height = std::int32_t(u32(file, 22));
    h.bitCount = u16(file, 28);
    h.compression = u32(file, 30);
    h.imageSize = u32(file, 34);
    h.coloursUsed = u32(file, 46);
    // The information header must fit between byte 14 and the file's end. This also keeps "at" in
    // parseStoredBitmap no greater than the file size.
    if (h.infoSize < infoHeaderBytes || h.infoSize > file.size() - fileHeaderBytes)
        return std::nullopt;
    // Top-down (negative height) and compressed pictures are not ours.
    if (h.width < 1 || h.width > maxBitmapSide || h.height < 1 || h.height > maxBitmapSide)
        return std::nullopt;
    if (h.compression != 0) return std::nullopt;
    return h;
}

}  // namespace

std::optional<KeyedImage> decodeKeyedBitmap(std::span<const std::uint8_t> file) {
    const auto h = readHeaders(file);
    if (!h || h->bitCount != 24) return std::nullopt;
    // Example: a width of 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes, which is 9 pixel bytes
    // and 3 bytes of padding.
    const std::size_t stride = paddedRowBytes(h->width, 24);
    const std::size_t pictureBytes = stride * std::size_t(h->height);
    // The image-size field must cover the whole picture and the file must
    // hold all it promises.
    if (h->imageSize < pictureBytes) return std::nullopt;
    // The subtraction comes after the offset check, so it cannot wrap. Since imageSize is at least
    // pictureBytes, every row read below lies inside the file.
    if (h->pixelOffset > file.size() || h->imageSize > file.size() - h->pixelOffset)
        return std::nullopt;

    KeyedImage image;
    image.width = h->width;
    image.height = h->height;
    image.rgba.resize(std::size_t(h->width) * std::size_t(h->height) * 4);
    std::uint8_t* out = image.rgba.data();
    for (std::int32_t y = 0; y < h->height; ++y) {
        const std::uint8_t* in = file.data() + h->pixelOffset + stride * std::size_t(y);
        for (std::int32_t x = 0; x < h->width; ++x, in += 3, out += 4) {
            // Stored order is blue, green, red. Alpha is 0 only when all three bytes are zero.
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = (in[0] | in[1] | in[2]) ? 255 : 0;
        }
    }
    return image;
}

std::optional<StoredBitmap> parseStoredBitmap(std::span<const std::uint8_t> file) {
    const auto h = readHeaders(file);
    if (!h || (h->bitCount != 8 && h->bitCount != 24 && h->bitCount != 32)) return std::nullopt;

    StoredBitmap bitmap;
    bitmap.width = h->width;
    bitmap.height = h->height;
    bitmap.bitCount = h->bitCount;
    bitmap.stride = paddedRowBytes(h->width, h->bitCount);

    std::size_t at = fileHeaderBytes + h->infoSize;
    if (h->bitCount == 8) {
        // A colours-used value of 0 means a full palette of 256 entries.
        const std::uint32_t entries = h->coloursUsed ? h->coloursUsed : 256;
        // "at" never exceeds the file size, so file.size() - at cannot wrap.
        if (entries > 256 || std::size_t(entries) * 4 > file.size() - at) return std::nullopt;
        bitmap.palette = file.subspan(at, std::size_t(entries) * 4);
        at += bitmap.palette.size();
    }
    const std::size_t pictureBytes = bitmap.stride * std::size_t(h->height);
    if (pictureBytes > file.size() - at) return std::nullopt;
    bitmap.pixels = file.subspan(at, pictureBytes);
    return bitmap;
}

std::vector<std::uint8_t> expandThroughPalette(const StoredBitmap& bitmap) {
    const std::size_t outStride = paddedRowBytes(bitmap.width, 24);
    std::vector<std::uint8_t> out(outStride * std::size_t(bitmap.height), 0);
    // A palette shorter than 256 entries makes higher indices fall outside it.
    const std::size_t entries = bitmap.palette.size() / 4;
    for (std::int32_t y = 0; y < bitmap.height; ++y) {
        const std::uint8_t* in = bitmap.pixels.data() + bitmap.stride * std::size_t(y);
        std::uint8_t* row = out.data() + outStride * std::size_t(y);
        for (std::int32_t x = 0; x < bitmap.width; ++x) {
            const std::size_t index = in[x];
            if (index >= entries) continue;  // stays black
            const std::uint8_t* colour = bitmap.palette.data() + index * 4;
            // Entries are copied in their stored blue, green, red order, without the reserved
            // byte.
            row[3 * x] = colour[0];
            row[3 * x + 1] = colour[1];
            row[3 * x + 2] = colour[2];
        }
    }
    return out;
}
