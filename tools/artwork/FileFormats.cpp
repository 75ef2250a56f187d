/*
 * Builds whole files in memory as little-endian byte vectors: a 24-bit bitmap from a QImage and a
 * 16-bit PCM WAV from interleaved samples. Each writes its fixed header through put16 and put32,
 * with put32 as two put16 halves, low half first, then appends the pixel or sample data.
 */
#include "tools/artwork/FileFormats.h"

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> encodeBitmap24(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    // Each row's 3*w bytes rounded up to a multiple of 4; for w = 5, (120 + 31) / 32 * 4 = 16
    // bytes, one byte of padding.
    const std::uint32_t stride = (24 * std::uint32_t(w) + 31) / 32 * 4;
    const std::uint32_t imageSize = stride * std::uint32_t(h);

    std::vector<std::uint8_t> out;
    out.reserve(54 + imageSize);
    out.push_back('B');
    out.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header, so pixels start right after
    // them.
    put32(out, 54 + imageSize);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, std::uint32_t(w));
    put32(out, std::uint32_t(h));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);  // uncompressed
    put32(out, imageSize);
    put32(out, 2835);  // 72 dpi
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const std::size_t start = out.size();
        for (int x = 0; x < w; ++x) {
            out.push_back(std::uint8_t(qBlue(row[x])));
            out.push_back(std::uint8_t(qGreen(row[x])));
            out.push_back(std::uint8_t(qRed(row[x])));
        }
        // Zero-fills the row out to its padded stride.
        out.resize(start + stride, 0);
    }
    return out;
}

std::vector<std::uint8_t> encodeWave16(const std::vector<std::int16_t>& samples, int channels,
                                       int sampleRate) {
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size counts everything after its first 8 bytes: 36 header bytes plus the data.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, std::uint32_t(channels));
    put32(out, std::uint32_t(sampleRate));
    put32(out, std::uint32_t(sampleRate * channels * 2));
    put16(out, std::uint32_t(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    // Casting to uint16 keeps a negative sample's two's-complement bits.
    for (std::int16_t s : samples) put16(out, std::uint16_t(s));
    return out;
}
