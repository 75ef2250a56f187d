/*
 * Computes tileable gradient noise (fbm) and cellular noise for painting. x is rescaled so a whole
 * number of cells spans the wrap width, and lattice x indices are reduced modulo that count before
 * hashing, so both noises repeat exactly every wrap pixels in x but not in y. Both public methods
 * get their cell count from cellsAcross and their per-cell randomness from hash, which is told
 * apart by salt.
 */
#include "tools/artwork/Noise.h"

#include <algorithm>
#include <cmath>

namespace {

// Quintic 6t^5 - 15t^4 + 10t^3, with zero first and second derivatives at 0 and 1 so cell seams
// don't show.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Non-negative remainder: wrap(-1, 4) is 3, where -1 % 4 alone is -1.
int wrap(int i, int period) { return ((i % period) + period) % period; }

}  // namespace

std::uint32_t PeriodicNoise::hash(int ix, int iy, int period, std::uint32_t salt) const {
    std::uint32_t h = seed_ * 0x9E3779B1u ^ salt;
    // Only ix is wrapped, so the lattice repeats in x alone.
    h ^= std::uint32_t(wrap(ix, period)) * 0x85EBCA77u;
    h = (h ^ (h >> 15)) * 0xC2B2AE3Du;
    h ^= std::uint32_t(iy) * 0x27D4EB2Fu;
    h = (h ^ (h >> 13)) * 0x165667B1u;
    return h ^ (h >> 16);
}

float PeriodicNoise::gradientDot(int ix, int iy, float dx, float dy, int period) const {
    // The low 16 bits map to an angle in [0, 2π).
    const float angle = float(hash(ix, iy, period, 0x51ED27u) & 0xffff) * (6.2831853f / 65536.0f);
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

int PeriodicNoise::cellsAcross(float size) const {
    // For example, wrap 640 and size 150 give 4.27, rounded to 4 cells; never fewer than 1.
    return std::max(1, int(std::lround(wrap_ / size)));
}

float PeriodicNoise::fbm(float x, float y, float size, int octaves, float gain) const {
    int period = cellsAcross(size);
    x = x / wrap_ * float(period);
    y = y / size;
    float sum = 0, amplitude = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        const int ix = int(std::floor(x)), iy = int(std::floor(y));
        const float fx = x - float(ix), fy = y - float(iy);
        const float u = fade(fx), v = fade(fy);
        const float a = gradientDot(ix, iy, fx, fy, period);
        const float b = gradientDot(ix + 1, iy, fx - 1, fy, period);
        const float c = gradientDot(ix, iy + 1, fx, fy - 1, period);
        const float d = gradientDot(ix + 1, iy + 1, fx - 1, fy - 1, period);
        const float value = (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
        sum += value * amplitude * 1.41f;
        norm += amplitude;
        amplitude *= gain;
        x *= 2;
        y *= 2;
        // Doubling the period along with x keeps every octave repeating every wrap pixels.
        period *= 2;
    }
    // norm is the sum of the amplitudes, so the result stays near -1..1 for any gain.
    return std::clamp(sum / norm, -1.0f, 1.0f);
}

void PeriodicNoise::cells(float x, float y, float sizeX, float sizeY, float& nearest,
                          float& second) const {
    const int period = cellsAcross(sizeX);
    x = x / wrap_ * float(period);
    y = y / sizeY;
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    nearest = second = 1e9f;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const std::uint32_t h = hash(ix + i, iy + j, period, 0xCA11u);
            // The low and high halves of the hash place this cell's point inside it.
            const float px = float(ix + i) + float(h & 0xffff) / 65536.0f;
            const float py = float(iy + j) + float(h >> 16) / 65536.0f;
            const float d = std::hypot(px - x, py - y);
            if (d < nearest) {
                second = nearest;
                nearest = d;
            } else if (d < second) {
                second = d;
            }
        }
}
