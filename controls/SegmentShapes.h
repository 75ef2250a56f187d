#pragma once

#include <array>
#include <cstdint>

// The slanted seven-segment digit, in units of the digit width w: a digit
// cell is w wide and 2w tall. Corner points go (x, y) with y down; each
// offset is trunc(k * w) in double arithmetic.
namespace segment_shapes {

struct Corner {
    double x, y;
};

struct Segment {
    std::array<Corner, 6> corners;
    int count;
};

// a top, b upper right, c lower right, d bottom, e lower left, f upper
// left, g middle.
inline constexpr std::array<Segment, 7> segments = {{
    {{{{0.1, 0}, {0.9, 0}, {0.7, 0.2}, {0.3, 0.2}}}, 4},
    {{{{1, 0.1}, {1, 0.8}, {0.9, 0.9}, {0.8, 0.8}, {0.8, 0.3}}}, 5},
    {{{{1, 1.1}, {1, 1.8}, {0.8, 1.6}, {0.8, 1.1}, {0.9, 1.0}}}, 5},
    {{{{0.1, 1.9}, {0.9, 1.9}, {0.7, 1.7}, {0.3, 1.7}}}, 4},
    {{{{0, 1.1}, {0, 1.8}, {0.2, 1.6}, {0.2, 1.1}, {0.1, 1.0}}}, 5},
    {{{{0, 0.1}, {0, 0.8}, {0.1, 0.9}, {0.2, 0.8}, {0.2, 0.3}}}, 5},
    {{{{0.3, 0.9}, {0.7, 0.9}, {0.8, 1.0}, {0.7, 1.1}, {0.3, 1.1}, {0.2, 1.0}}}, 6},
}};

// Lit segments per digit, bit 0 = a ... bit 6 = g.
inline constexpr std::array<std::uint8_t, 10> digitSegments = {
    0b0111111,  // 0: a b c d e f
    0b0000110,  // 1: b c
    0b1011011,  // 2: a b d e g
    0b1001111,  // 3: a b c d g
    0b1100110,  // 4: b c f g
    0b1101101,  // 5: a c d f g
    0b1111101,  // 6: a c d e f g
    0b0000111,  // 7: a b c
    0b1111111,  // 8
    0b1101111,  // 9: a b c d f g
};

}  // namespace segment_shapes
