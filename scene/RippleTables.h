#pragma once

#include <cstdint>

// The ripple surface's two constant tables, computed once on first use.
namespace ripple_tables {

inline constexpr int kGrid = 32;
inline constexpr int kPhases = 256;

// From a grid offset (|di|, |dj|) to the direction of the displacement and
// the distance in doubled pixels of a 400-pixel-wide grid.
struct RippleVector {
    double dx, dy;
    std::int32_t r;
};

// Indexed [|di|][|dj|], 0..31 each.
const RippleVector (&vectors())[kGrid][kGrid];

// The wave's height at a radial phase 0..255; 0 at both ends.
const double (&amplitudes())[kPhases];

}  // namespace ripple_tables
