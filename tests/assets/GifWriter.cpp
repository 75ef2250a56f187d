/*
 * Writes a one-frame GIF by hand. It gathers a palette of the picture's distinct colours, pads it
 * to 256 entries, and writes the header, screen descriptor, palette and image descriptor. Every
 * pixel then goes out as a 9-bit LZW code through CodeWriter, which packs the codes into bytes.
 * blocks() is called once, after the end code, to split those bytes into length-prefixed
 * sub-blocks.
 */
#include "GifWriter.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace {

void put16(std::string& out, int v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

// Codes packed least significant bit first, in sub-blocks of 255 bytes.
class CodeWriter {
public:
    // Each code goes in above the bits still waiting, and whole bytes leave from the bottom. With
    // 9-bit codes count_ stays below 16, so the 32-bit accumulator cannot overflow.
    void put(int code, int bits) {
        accumulator_ |= std::uint32_t(code) << count_;
        count_ += bits;
        while (count_ >= 8) {
            bytes_ += char(accumulator_ & 0xFF);
            accumulator_ >>= 8;
            count_ -= 8;
        }
    }
    // For example, 600 bytes become sub-blocks of 255, 255 and 90, each after its length byte. A
    // zero-length block then ends the data.
    std::string blocks() {
        if (count_ > 0) bytes_ += char(accumulator_ & 0xFF);
        std::string out;
        for (std::size_t i = 0; i < bytes_.size(); i += 255) {
            const std::string block = bytes_.substr(i, 255);
            out += char(block.size());
            out += block;
        }
        return out + '\0';
    }

private:
    std::string bytes_;
    std::uint32_t accumulator_ = 0;
    int count_ = 0;
};

}  // namespace

std::string encodeGif(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> index;
    std::vector<QRgb> palette;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) | 0xFF000000;
            if (index.emplace(c, int(palette.size())).second) palette.push_back(c);
        }
    if (palette.size() > 256) throw std::runtime_error("more than 256 colours");
    palette.resize(256, qRgb(0, 0, 0));

    std::string out = "GIF89a";
    put16(out, image.width());
    put16(out, image.height());
    out += char(0xF7);  // global palette of 256 entries
    out += '\0';
    out += '\0';
    for (QRgb c : palette) out += {char(qRed(c)), char(qGreen(c)), char(qBlue(c))};
    out += ',';
    put16(out, 0);
    put16(out, 0);
    put16(out, image.width());
    put16(out, image.height());
    out += '\0';
    out += char(8);  // minimum code size

    constexpr int clear = 256, end = 257, bits = 9;
    CodeWriter codes;
    int sinceClear = 0;
    codes.put(clear, bits);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // After a clear the decoder's table holds 258 entries, and each later code adds one.
            // Clearing every 250 codes keeps it below 512, so the decoder never moves to 10-bit
            // codes.
            if (sinceClear == 250) {
                codes.put(clear, bits);
                sinceClear = 0;
            }
            codes.put(index[image.pixel(x, y) | 0xFF000000], bits);
            ++sinceClear;
        }
    codes.put(end, bits);
    out += codes.blocks();
    out += ';';
    return out;
}
