/*
 * Checks picture files for truncation by walking their own structure rather than decoding them. A
 * JPEG is followed marker by marker, jumping over segment lengths and scanning entropy data for
 * the next real marker, until end-of-image. A BMP is judged by comparing its row stride and row
 * count with the bytes after the pixel offset. A GIF is walked block by block through the first
 * picture's data sub-blocks.
 */
#include "assets/PictureCompleteness.h"

#include "assets/BitmapFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint8_t startOfImage = 0xD8, endOfImage = 0xD9, startOfScan = 0xDA;

// Markers that carry no length field: start of image, 0x01 and the restart markers D0 to D7.
bool standalone(std::uint8_t marker) {
    return marker == startOfImage || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// Little-endian; the caller must ensure at + 3 lies inside the span.
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

}  // namespace

bool jpegIsComplete(std::span<const std::uint8_t> file) {
    const std::size_t n = file.size();
    if (n < 4 || file[0] != 0xFF || file[1] != startOfImage) return false;
    std::size_t i = 2;
    for (;;) {
        // The next marker: stray bytes and fill bytes are skipped, as
        // libjpeg does.
        while (i < n && file[i] != 0xFF) ++i;
        while (i < n && file[i] == 0xFF) ++i;
        if (i >= n) return false;
        const std::uint8_t marker = file[i++];
        if (marker == endOfImage) return true;
        // At this level an FF 00 pair is skipped like any marker without a length.
        if (marker == 0x00 || standalone(marker)) continue;
        if (n - i < 2) return false;
        // Big-endian and counting its own two bytes: bytes 00 10 give 16, so i jumps over them and
        // 14 bytes of payload.
        const std::size_t length = std::size_t(file[i]) << 8 | file[i + 1];
        if (length < 2 || length > n - i) return false;
        i += length;
        if (marker != startOfScan) continue;
        // Entropy-coded data runs to the next marker that is neither a
        // stuffed zero nor a restart.
        for (;;) {
            const void* ff = std::memchr(file.data() + i, 0xFF, n - i);
            if (!ff) return false;
            i = std::size_t(static_cast<const std::uint8_t*>(ff) - file.data());
            std::size_t next = i + 1;
            while (next < n && file[next] == 0xFF) ++next;
            if (next >= n) return false;
            // FF 00 is stuffed data and FF D0..D7 a restart, both inside the scan. Any other byte
            // ends the scan with i left on the FF, so the outer loop reads that marker.
            if (file[next] != 0x00 && !(file[next] >= 0xD0 && file[next] <= 0xD7)) break;
            i = next + 1;
        }
    }
}

bool bitmapIsCutShort(std::span<const std::uint8_t> file) {
    // Needs the 54 bytes of file and information header that the reads below touch.
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M' || u32(file, 14) < 40) return false;
    const std::uint32_t compression = u32(file, 30);
    // Only compressions whose rows are stored at full, fixed size are judged.
    if (compression != 0 && compression != 3 && compression != 6) return false;
    // Read as signed: a negative height means rows stored top-down, and only the magnitude counts.
    const std::int64_t width = std::int32_t(u32(file, 18));
    const std::int64_t height = std::int32_t(u32(file, 22));
    const int bits = file[28] | file[29] << 8;
    const std::uint64_t rows = std::uint64_t(height < 0 ? -height : height);
    const std::uint64_t stride = paddedRowBytes(width < 0 ? -width : width, bits);
    // An offset past the end counts as zero bytes. For example, a stride of 300 and 10 rows with
    // 2946 bytes after the offset give 2946 / 10 = 294 < 300: cut short.
    const std::uint64_t pixelBytes = file.size() - std::min<std::uint64_t>(u32(file, 10), file.size());
    // Compared by division: the header's product can exceed 64 bits.
    return rows != 0 && stride > pixelBytes / rows;
}

bool gifFirstFrameIsComplete(std::span<const std::uint8_t> file) {
    const std::size_t n = file.size();
    if (n < 13 || file[0] != 'G' || file[1] != 'I' || file[2] != 'F') return false;
    auto colourTable = [](std::uint8_t packed) -> std::size_t {
        // A table flag 0x80 with size bits s means 3 × 2^(s+1) bytes; s = 7 gives 768.
        return packed & 0x80 ? 3u << ((packed & 7) + 1) : 0;
    };
    // Data sub-blocks, each a length and that many bytes, up to a length 0.
    auto skipSubBlocks = [&](std::size_t& i) {
        while (i < n) {
            const std::size_t length = file[i++];
            if (length == 0) return true;
            if (length > n - i) return false;
            i += length;
        }
        return false;
    };
    // Past the 6-byte header and 7-byte screen descriptor, whose packed byte at offset 10 tells
    // the global table.
    std::size_t i = 13 + colourTable(file[10]);
    while (i < n) {
        const std::uint8_t block = file[i++];
        if (block == 0x21) {  // extension: a label, then sub-blocks
            if (i >= n) return false;
            // Steps over the extension's label byte.
            ++i;
            if (!skipSubBlocks(i)) return false;
        } else if (block == 0x2C) {  // the picture: descriptor, table, code size, data
            if (n - i < 9) return false;
            // The descriptor has 9 bytes after the separator; its packed byte, the last, sits at i
            // + 8.
            i += 9 + colourTable(file[i + 8]);
            if (i >= n) return false;
            // Steps over the LZW minimum code size byte.
            ++i;
            return skipSubBlocks(i);
        } else {
            return false;  // the trailer before any picture, or not a block
        }
    }
    // The bytes ran out between blocks.
    return false;
}
