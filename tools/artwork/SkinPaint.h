#pragma once

#include <algorithm>
#include <cmath>

// Small colour and pattern helpers for painting fish skins texel by texel.
namespace skin_paint {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

constexpr Rgb rgb(int r, int g, int b) { return {float(r) / 255, float(g) / 255, float(b) / 255}; }

inline Rgb mix(Rgb a, Rgb b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb scale(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
inline Rgb lighten(Rgb c, float t) { return mix(c, {1, 1, 1}, t); }
inline Rgb darken(Rgb c, float t) { return mix(c, {0, 0, 0}, t); }

inline float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// 1 inside [centre - half, centre + half], fading to 0 over `soft`.
inline float band(float x, float centre, float half, float soft) {
    return 1 - smoothstep(half, half + soft, std::fabs(x - centre));
}

// Smooth value noise in [0, 1] with unit-sized cells.
inline float hash(int x, int y, int seed) {
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + unsigned(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

inline float noise(float x, float y, int seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const float tx = x - fx, ty = y - fy;
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = hash(ix, iy, seed), b = hash(ix + 1, iy, seed);
    const float c = hash(ix, iy + 1, seed), d = hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Two octaves: lumpy patches with ragged edges.
inline float patches(float x, float y, int seed) {
    return 0.7f * noise(x, y, seed) + 0.3f * noise(2.3f * x + 5.1f, 2.3f * y - 1.7f, seed + 1);
}

}  // namespace skin_paint
