#pragma once

#include "fish/PickFrustum.h"

#include <array>

// The quads of the invisible pick strips, one unit thick in the plane one
// unit in front of their centres: a column 60 high, a row 180 wide. Corners
// in GL_QUADS order.
using StripQuad = std::array<PickFrustum::Point, 4>;

inline StripQuad columnStripQuad(const float (&c)[3]) {
    return {{{c[0] - 0.5f, c[1] - 30, c[2] + 1},
             {c[0] + 0.5f, c[1] - 30, c[2] + 1},
             {c[0] + 0.5f, c[1] + 30, c[2] + 1},
             {c[0] - 0.5f, c[1] + 30, c[2] + 1}}};
}

inline StripQuad rowStripQuad(const float (&r)[3]) {
    return {{{r[0] - 90, r[1] - 0.5f, r[2] + 1},
             {r[0] + 90, r[1] - 0.5f, r[2] + 1},
             {r[0] + 90, r[1] + 0.5f, r[2] + 1},
             {r[0] - 90, r[1] + 0.5f, r[2] + 1}}};
}
