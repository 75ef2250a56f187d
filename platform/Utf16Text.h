#pragma once

#include <optional>
#include <string>

namespace platform {

// UTF-16LE bytes (no byte-order mark) as UTF-8 text, and back. Whatever
// the bytes hold comes back unchanged: a surrogate without its partner is
// carried as its own three-byte sequence (as WTF-8 does), and an odd last
// byte is returned apart.
struct DecodedUtf16 {
    std::string text;
    std::string oddByte;  // empty, or the one byte after the last whole unit
};
DecodedUtf16 utf8FromUtf16le(const std::string& bytes);

// nullopt when `text` holds anything but well-formed sequences of one to
// four bytes (or lone surrogates as written above).
std::optional<std::string> utf16leFromUtf8(const std::string& text);

// True when `text` comes back byte for byte through UTF-16.
bool survivesUtf16(const std::string& text);

}  // namespace platform
