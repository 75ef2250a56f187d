#pragma once

#include <cstdint>

// Smooth noise for painting, periodic across the picture's width so that the
// background tiles left to right (the ripples can carry the texture
// coordinates past its edges). x and y are in lattice cells; `period` is
// the width in cells after which x repeats.
class PeriodicNoise {
public:
    PeriodicNoise(std::uint32_t seed, int period) : seed_(seed), period_(period) {}

    // Gradient noise in about [-1, 1].
    float at(float x, float y) const;

    // Sum of `octaves` layers, each twice the frequency and `gain` times the
    // amplitude of the one before; about [-1, 1].
    float fbm(float x, float y, int octaves, float gain = 0.5f) const;

    // Cellular noise: the distances to the nearest and the second nearest of
    // one scattered point per cell. Their difference is small along the
    // borders between cells, which draws a net like caustic light.
    void cells(float x, float y, float& nearest, float& second) const;

    int period() const { return period_; }

private:
    float gradientDot(int ix, int iy, float dx, float dy, int period) const;
    std::uint32_t hash(int ix, int iy, int period, std::uint32_t salt) const;

    std::uint32_t seed_;
    int period_;
};
