#pragma once

#include <cstdint>

// Smooth noise for painting, periodic in x so that the background tiles
// left to right (the ripples carry the texture coordinates past its edges).
// Coordinates are pixels; x repeats every `wrap` pixels. Feature sizes are
// rounded so that a whole number of them spans `wrap`.
class PeriodicNoise {
public:
    PeriodicNoise(std::uint32_t seed, float wrap) : seed_(seed), wrap_(wrap) {}

    // Gradient noise with features about `size` pixels across: `octaves`
    // layers, each of twice the frequency and `gain` times the amplitude of
    // the one before. About -1 to 1.
    float fbm(float x, float y, float size, int octaves = 1, float gain = 0.5f) const;

    // Cellular noise of one scattered point per cell of sizeX by sizeY: the
    // distances, in cells, to the nearest point and the second nearest.
    // Their difference is small along the borders between cells, which
    // draws a net like caustic light.
    void cells(float x, float y, float sizeX, float sizeY, float& nearest, float& second) const;

private:
    int cellsAcross(float size) const;
    float gradientDot(int ix, int iy, float dx, float dy, int period) const;
    std::uint32_t hash(int ix, int iy, int period, std::uint32_t salt) const;

    std::uint32_t seed_;
    float wrap_;
};
