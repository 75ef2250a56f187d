#include "tools/artwork/FishSkinPainter.h"

#include "fish/FishShape.h"
#include "fish/FishSkinLayout.h"

#include <cmath>

namespace fish_skins {
namespace {

using namespace skin_paint;
namespace layout = fish_skin;

constexpr float kPi = 3.14159265f;

float share(float value, float from, float to) { return std::clamp((value - from) / (to - from), 0.0f, 1.0f); }

// What every body has: a soft gill-cover line behind the eye, and shading
// that rounds the flank off toward the back and the belly (the default
// light is bright enough to wash out the model's own shading).
Rgb finishBody(Rgb c, const BodyPoint& p) {
    const float arc = (p.v - 0.45f) * 2;
    const float gillX = -0.272f + 0.03f * arc * arc;
    const float gill = band(p.x, gillX, 0.003f, 0.007f) * smoothstep(0.08f, 0.2f, p.v) *
                       (1 - smoothstep(0.8f, 0.92f, p.v));
    c = darken(c, 0.3f * gill);
    const float round = std::pow(std::sin(kPi * std::clamp(p.v, 0.02f, 0.98f)), 0.5f);
    return scale(c, 0.78f + 0.22f * round);
}

// Fins: fine rays from root to edge, a little darker at the root.
Rgb finishFin(Rgb c, float a, float r, int rays) {
    const float phase = a * float(rays);
    const float ray = band(phase - std::floor(phase), 0.5f, 0.06f, 0.12f);
    c = darken(c, 0.12f * ray * smoothstep(0.05f, 0.4f, r));
    return scale(c, 0.9f + 0.1f * smoothstep(0.0f, 0.3f, r));
}

// The eye: black pupil, the species' iris, a dark rim and a highlight up
// and toward the snout.
Rgb paintEye(const SpeciesLook& look, float dx, float dy) {
    const float rho = std::hypot(dx, dy);
    const Rgb pupil = rgb(8, 8, 12);
    const Rgb iris = mix(look.iris, lighten(look.iris, 0.35f), smoothstep(0.45f, 0.8f, rho));
    Rgb c = mix(pupil, iris, smoothstep(0.38f, 0.46f, rho));
    c = mix(c, darken(look.iris, 0.6f), smoothstep(0.8f, 0.9f, rho));
    const float glint = 1 - smoothstep(0.1f, 0.17f, std::hypot(dx + 0.22f, dy - 0.24f));
    return mix(c, rgb(255, 255, 255), 0.9f * glint);
}

BodyPoint bodyPointAt(float s, float t) {
    BodyPoint p;
    p.x = std::clamp(layout::bodyX(s), fish_shape::mouthTipX, fish_shape::tailRootX);
    const float back = fish_shape::backZ(p.x), belly = fish_shape::bellyZ(p.x);
    p.v = share(t, layout::bellyT, layout::backT(p.x));
    p.z = belly + p.v * (back - belly);
    return p;
}

Rgb finAt(const layout::Region& region, FinColour colour, float s, float t, int rays) {
    const float a = share(s, region.s0, region.s1), r = share(t, region.t0, region.t1);
    return finishFin(colour(a, r), a, r, rays);
}

// The colour of the skin at (s, t), t as stored (1 to 2). Texels between
// the parts carry on the nearest part's colours, so filtering at a part's
// border never mixes in a foreign colour.
Rgb sample(const SpeciesLook& look, float s, float t) {
    if (t < 1.595f || t > 1.995f) {
        // The top row meets the belly when the skin repeats.
        if (t > 1.995f) t = layout::bellyT;
        const BodyPoint p = bodyPointAt(s, t);
        return finishBody(look.body(p), p);
    }
    if (t >= 1.79f) return finAt(layout::dorsalFin, look.dorsal, s, t, 14);
    if (s < 0.415f) return finAt(layout::tailFin, look.tail, s, t, look.finRays);
    if (s < 0.8f) {
        if (t < 1.69f) return finAt(layout::analFin, look.anal, s, t, 9);
        if (s < 0.6f) return finAt(layout::pectoralFin, look.pectoral, s, t, 7);
        return finAt(layout::pelvicFin, look.pelvic, s, t, 4);
    }
    return paintEye(look, (s - layout::eyeS) / layout::eyeRadius, (t - layout::eyeT) / layout::eyeRadius);
}

std::uint8_t toByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

std::vector<std::uint8_t> paintSkinTexels(int species, int size) {
    const SpeciesLook& look = speciesLook(species);
    std::vector<std::uint8_t> rgbBytes(std::size_t(size) * size * 3);
    constexpr int kSub = 3;  // samples per texel side, for smooth edges
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            Rgb sum;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const float s = (float(column) + (float(sx) + 0.5f) / kSub) / float(size);
                    const float t = 1 + (float(row) + (float(sy) + 0.5f) / kSub) / float(size);
                    const Rgb c = sample(look, s, t);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            }
            std::uint8_t* out = &rgbBytes[(std::size_t(row) * size + column) * 3];
            out[0] = toByte(sum.r / (kSub * kSub));
            out[1] = toByte(sum.g / (kSub * kSub));
            out[2] = toByte(sum.b / (kSub * kSub));
        }
    }
    return rgbBytes;
}

}  // namespace fish_skins
