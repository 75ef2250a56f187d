/*
 * Builds a valid but uncompressed PNG by hand. encodePng converts to 8-bit RGB and gathers the
 * scanlines, either all of them or the seven Adam7 passes in order, each after a zero filter byte.
 * It wraps them in zlib stored blocks with an Adler-32 checksum and writes IHDR, IDAT and IEND
 * chunks, each closed by its CRC-32.
 */
#include "PngWriter.h"

#include <array>
#include <cstdint>

namespace {

std::uint32_t crc32(const unsigned char* data, std::size_t n, std::uint32_t crc = 0) {
    // The table for the reflected CRC-32 polynomial is built once, on the first call. Inverting
    // before and after lets a caller continue a CRC by passing in the previous result.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((unsigned char)(v >> shift));
}

void chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    put32(out, std::uint32_t(data.size()));
    // start is taken after the length, since a chunk's CRC covers the type and data but not the
    // length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<unsigned char> zlibStored(const std::vector<unsigned char>& raw) {
    std::vector<unsigned char> out = {0x78, 0x01};
    std::size_t at = 0;
    do {
        // A stored block's length is 16 bits, so 70000 bytes go out as 65535 then 4465. The
        // do-while still writes one final empty block for empty input.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        // The low bit of this byte marks the final block. The length and its one's complement
        // follow, both little-endian.
        out.push_back(at + n == raw.size() ? 1 : 0);
        out.push_back((unsigned char)(n & 0xff));
        out.push_back((unsigned char)(n >> 8));
        out.push_back((unsigned char)(~n & 0xff));
        out.push_back((unsigned char)((~n >> 8) & 0xff));
        out.insert(out.end(), raw.begin() + long(at), raw.begin() + long(at + n));
        at += n;
    } while (at < raw.size());
    // Adler-32 over the uncompressed bytes, written big-endian after the blocks.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(out, b << 16 | a);
    return out;
}

}  // namespace

std::vector<unsigned char> encodePng(const QImage& source, bool interlaced) {
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const int w = image.width(), h = image.height();
    struct Pass {
        int x0, y0, dx, dy;
    };
    const std::vector<Pass> passes =
        interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                   : std::vector<Pass>{{0, 0, 1, 1}};
    std::vector<unsigned char> raw;
    for (const Pass& p : passes) {
        // For example, in a 3-pixel-wide image the second pass starts at column 4, so it is
        // skipped outright, with no filter bytes for its rows.
        if (p.x0 >= w || p.y0 >= h) continue;  // an empty pass has no rows at all
        for (int y = p.y0; y < h; y += p.dy) {
            raw.push_back(0);  // no filter
            const unsigned char* row = image.constScanLine(y);
            for (int x = p.x0; x < w; x += p.dx) raw.insert(raw.end(), row + 3 * x, row + 3 * x + 3);
        }
    }

    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    put32(header, std::uint32_t(w));
    put32(header, std::uint32_t(h));
    // Bit depth 8, colour type 2 (RGB), standard compression and filter, then the interlace
    // method.
    header.insert(header.end(), {8, 2, 0, 0, (unsigned char)(interlaced ? 1 : 0)});
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", zlibStored(raw));
    chunk(out, "IEND", {});
    return out;
}
