#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The 50-byte key of the packed artwork. The build-time generator packs with
// scramble(), the program unpacks with descramble(); both come from here so
// the two can never drift apart. Every entry is non-zero: no byte of the
// artwork is left in the clear.
inline constexpr std::array<std::uint8_t, 50> scrambleKey = {
    0x9d, 0x3b, 0xe4, 0x71, 0x2a, 0xc8, 0x56, 0x0f, 0xb3, 0x6e,
    0xd1, 0x48, 0x97, 0x25, 0xfa, 0x63, 0x1c, 0xae, 0x84, 0x39,
    0xc5, 0x7b, 0x12, 0xe9, 0x5d, 0xa6, 0x31, 0x8f, 0x44, 0xdc,
    0x68, 0x0b, 0xbf, 0x2e, 0x93, 0x77, 0xcd, 0x19, 0xe2, 0x54,
    0xab, 0x06, 0x8a, 0x3f, 0xf5, 0x61, 0xc2, 0x1e, 0x7d, 0xb8,
};

// The key entry for the byte at `index` (0-based): counting bytes from 1,
// byte k takes entry k mod 50, so the first byte uses entry 1 and the 50th
// entry 0.
constexpr std::uint8_t keyFor(std::size_t index) {
    return scrambleKey[(index + 1) % scrambleKey.size()];
}

// In place; `offset` is the index of data[0] within the whole file, so a
// file can be transformed in chunks.
constexpr void descrambleBytes(std::uint8_t* data, std::size_t n, std::size_t offset = 0) {
    for (std::size_t i = 0; i < n; ++i) data[i] = std::uint8_t(data[i] + keyFor(offset + i));
}

constexpr void scrambleBytes(std::uint8_t* data, std::size_t n, std::size_t offset = 0) {
    for (std::size_t i = 0; i < n; ++i) data[i] = std::uint8_t(data[i] - keyFor(offset + i));
}
