/*
 * Converts between UTF-16LE bytes and UTF-8 text so that any unit content round-trips: decoding
 * joins surrogate pairs where it can and writes lone ones as three-byte sequences, encoding
 * accepts those sequences back, and survivesUtf16 runs text both ways to test it.
 */
#include "platform/Utf16Text.h"

#include <cstdint>

namespace platform {
namespace {

// Writes c as one to four UTF-8 bytes; surrogate values take the three-byte branch like any other
// value below 0x10000.
void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void appendUnit(std::string& out, std::uint32_t unit) {
    out += char(unit & 0xFF);
    out += char(unit >> 8);
}

bool isHigh(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

DecodedUtf16 utf8FromUtf16le(const std::string& bytes) {
    DecodedUtf16 result;
    const std::size_t units = bytes.size() / 2;
    const auto unitAt = [&](std::size_t i) {
        return std::uint32_t(std::uint8_t(bytes[2 * i])) | std::uint32_t(std::uint8_t(bytes[2 * i + 1])) << 8;
    };
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint32_t u = unitAt(i);
        if (isHigh(u) && i + 1 < units && isLow(unitAt(i + 1))) {
            // Example: units D83D then DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written
            // as four bytes.
            appendUtf8(result.text, 0x10000 + ((u - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            ++i;
        } else {
            appendUtf8(result.text, u);
        }
    }
    if (bytes.size() % 2) result.oddByte = bytes.substr(bytes.size() - 1);
    return result;
}

std::optional<std::string> utf16leFromUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        const std::uint8_t lead = std::uint8_t(text[i]);
        std::size_t length;
        std::uint32_t c;
        // Lead bytes 0xC0, 0xC1 and 0xF5 upwards are refused outright; 0xED sequences for
        // surrogates pass, which is how lone surrogates come back.
        if (lead < 0x80) length = 1, c = lead;
        else if (lead >= 0xC2 && lead < 0xE0) length = 2, c = lead & 0x1F;
        else if (lead >= 0xE0 && lead < 0xF0) length = 3, c = lead & 0x0F;
        else if (lead >= 0xF0 && lead < 0xF5) length = 4, c = lead & 0x07;
        else return std::nullopt;
        // A sequence cut short by the end of the text fails rather than being read past it.
        if (i + length > text.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const std::uint8_t next = std::uint8_t(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            c = c << 6 | (next & 0x3F);
        }
        // Overlong forms and values beyond Unicode do not come back as they were.
        if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)))
            return std::nullopt;
        if (c >= 0x10000) {
            appendUnit(out, 0xD800 + ((c - 0x10000) >> 10));
            appendUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            appendUnit(out, c);
        }
        i += length;
    }
    return out;
}

bool survivesUtf16(const std::string& text) {
    const auto bytes = utf16leFromUtf8(text);
    // Encoding alone proves no round trip: a high and a low surrogate written as two three-byte
    // sequences encode to a valid pair, which decodes to one four-byte sequence and so differs.
    return bytes && utf8FromUtf16le(*bytes).text == text;
}

}  // namespace platform
