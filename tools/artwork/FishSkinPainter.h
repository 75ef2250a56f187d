#pragma once

#include "tools/artwork/SkinPaint.h"

#include <cstdint>
#include <vector>

// The fourteen species' skins, painted texel by texel to the layout of the
// fish model (fish/FishSkinLayout.h): each species says what colour its
// body has at a point of the side view and what colour its fins have, and
// the painter adds what all fish share (rounded shading, gill cover, fin
// rays, the eye).
namespace fish_skins {

using skin_paint::Rgb;

// A point of the body's side view: x along the body (-0.5 at the lips,
// 0.28 at the tail root), z its height, v from the belly (0) to the back (1).
struct BodyPoint {
    float x, z, v;
};

// A point of a fin: a along the fin (front or top first; for the pelvic
// fins base to tip), r from the root to the free edge (for the pelvic fins
// leading edge to trailing edge).
using FinColour = Rgb (*)(float a, float r);

struct SpeciesLook {
    const char* name;
    Rgb (*body)(const BodyPoint&);
    FinColour dorsal, tail, anal, pectoral, pelvic;
    Rgb iris;
    int finRays;  // how many rays show in the tail fin
};

inline constexpr int speciesCount = 14;
const SpeciesLook& speciesLook(int species);

// The skin of `species` as RGB bytes, `size` x `size`, bottom row first
// (the order in which the texture's t grows).
std::vector<std::uint8_t> paintSkinTexels(int species, int size);

}  // namespace fish_skins
