#pragma once

#include <cstdint>
#include <span>

// Linear filtering and mipmapping average transparent texels into their
// opaque neighbours. Keyed pictures hold black under alpha 0, which pulls
// every outline toward a dark fringe; giving each transparent texel the
// colour of its nearest opaque texel (alpha stays 0) makes the average
// along an edge the edge's own colour.
//
// `rgba` is width x height texels of 4 bytes, rows packed. Nearness is
// counted in steps to the eight neighbours; ties go to the texel met first
// in row order. A picture without any opaque texel is left as it is.
void bleedIntoTransparent(std::span<std::uint8_t> rgba, int width, int height);
