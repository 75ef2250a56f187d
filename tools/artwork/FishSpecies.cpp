// The fourteen species, each painted to the fish model's side view. Body
// coordinates: x from -0.5 (lips) to 0.28 (tail root), the eye where the
// model has it, the back highest (0.23) a little behind the eye.

#include "fish/FishShape.h"
#include "tools/artwork/FishSkinPainter.h"

#include <cmath>

namespace fish_skins {
namespace {

using namespace skin_paint;

// The eye of the model, so markings through it meet it.
constexpr float kEyeX = fish_shape::eyeX, kEyeZ = fish_shape::eyeZ;

float fraction(float v) { return v - std::floor(v); }
// 1 on a line of repeating stripes of period 1 in `phase`, covering `width`.
float stripes(float phase, float width, float soft) { return band(fraction(phase), 0.5f, width / 2, soft); }
float disc(float x, float z, float cx, float cz, float radius, float soft) {
    return 1 - smoothstep(radius, radius + soft, std::hypot(x - cx, z - cz));
}
// A fin that turns from `base` to `edge` toward its free edge.
Rgb finFade(Rgb base, Rgb edge, float r, float from, float to) { return mix(base, edge, smoothstep(from, to, r)); }

// 0 Clownfish: orange, three white bands edged in black, black-rimmed fins.
namespace clownfish {
const Rgb orange = rgb(248, 112, 18), white = rgb(252, 252, 246), black = rgb(18, 14, 12);
float bands(const BodyPoint& p, float extra) {
    const float m = 2 * p.v - 1;
    const float head = band(p.x, -0.288f + 0.034f * (1 - m * m), 0.027f + extra, 0.005f);
    const float middle = band(p.x, -0.015f - 0.05f * (1 - m * m), 0.03f + extra, 0.005f);
    const float tail = band(p.x, 0.228f, 0.017f + extra, 0.005f);
    return std::max({head, middle, tail});
}
Rgb body(const BodyPoint& p) {
    Rgb c = mix(orange, black, bands(p, 0.011f));
    return mix(c, white, bands(p, 0));
}
Rgb fin(float, float r) {
    Rgb c = mix(orange, black, smoothstep(0.6f, 0.7f, r));
    return mix(c, white, 0.85f * smoothstep(0.88f, 0.95f, r));
}
Rgb pectoral(float, float r) { return mix(orange, black, smoothstep(0.72f, 0.8f, r)); }
}  // namespace clownfish

// 1 Blue tang: royal blue, a black palette on the flank, a yellow tail.
namespace blue_tang {
const Rgb blue = rgb(28, 78, 222), black = rgb(10, 12, 30), yellow = rgb(255, 214, 24),
          pale = rgb(110, 170, 255);
Rgb body(const BodyPoint& p) {
    const float outer = std::hypot((p.x + 0.02f) / 0.255f, (p.z - 0.075f) / 0.105f);
    const float inner = std::hypot((p.x + 0.03f) / 0.15f, (p.z - 0.1f) / 0.042f);
    float palette = (1 - smoothstep(0.96f, 1.04f, outer)) * smoothstep(0.92f, 1.05f, inner);
    // A bar from the eye into the palette, and a tail from it to the tail root.
    palette = std::max(palette, band(p.z, 0.07f + 0.08f * (p.x - kEyeX), 0.016f, 0.006f) *
                                    band(p.x, -0.31f, 0.06f, 0.01f));
    palette = std::max(palette, band(p.z, 0.055f - 0.12f * (p.x - 0.2f), 0.014f, 0.006f) *
                                    band(p.x, 0.235f, 0.05f, 0.01f));
    const Rgb flank = mix(lighten(blue, 0.12f), blue, smoothstep(0.1f, 0.5f, p.v));
    return mix(flank, black, palette);
}
Rgb dorsal(float, float r) {
    Rgb c = mix(blue, black, band(r, 0.78f, 0.08f, 0.04f));
    return mix(c, pale, smoothstep(0.88f, 0.96f, r));
}
Rgb tail(float a, float r) {
    const float edge = std::max(smoothstep(0.8f, 0.9f, a), 1 - smoothstep(0.1f, 0.2f, a));
    Rgb c = mix(yellow, black, edge * smoothstep(0.25f, 0.4f, r));
    return mix(c, blue, 1 - smoothstep(0.08f, 0.2f, r));
}
Rgb pectoral(float, float r) { return finFade(blue, yellow, r, 0.35f, 0.65f); }
Rgb pelvic(float, float r) { return mix(blue, black, 0.4f * r); }
}  // namespace blue_tang

// 2 Yellow tang: lemon yellow all over, a white spine by the tail.
namespace yellow_tang {
const Rgb yellow = rgb(255, 218, 12), white = rgb(255, 255, 250);
Rgb body(const BodyPoint& p) {
    Rgb c = mix(lighten(yellow, 0.2f), yellow, smoothstep(0.0f, 0.5f, p.v));
    c = mix(c, darken(yellow, 0.06f), stripes((p.z - 0.35f * p.x) * 18, 0.3f, 0.15f) * 0.5f);
    return mix(c, white, disc(p.x, p.z, 0.222f, 0.026f, 0.011f, 0.005f));
}
Rgb fin(float, float r) { return finFade(yellow, lighten(yellow, 0.25f), r, 0.5f, 1.0f); }
}  // namespace yellow_tang

// 3 Betta: deep red with blue iridescent scales, flowing red fins
// fringed in violet; the long tail.
namespace betta {
const Rgb red = rgb(196, 18, 38), dark = rgb(112, 8, 30), blue = rgb(70, 90, 230),
          violet = rgb(130, 60, 210);
Rgb body(const BodyPoint& p) {
    const float scales = stripes(p.x * 22 + 0.5f * std::floor(p.z * 18), 0.35f, 0.2f) *
                         stripes(p.z * 18, 0.6f, 0.2f);
    Rgb c = mix(red, dark, smoothstep(0.5f, 1.0f, p.v) * 0.6f);
    c = mix(c, blue, 0.45f * scales * band(p.v, 0.5f, 0.25f, 0.2f));
    return mix(c, dark, smoothstep(-0.38f, -0.48f, p.x) * 0.5f);
}
Rgb fin(float a, float r) {
    Rgb c = mix(red, dark, 0.35f * stripes(a * 22, 0.3f, 0.2f));
    c = mix(c, blue, 0.4f * stripes(a * 11 + 0.3f, 0.25f, 0.2f) * smoothstep(0.3f, 0.7f, r));
    return mix(c, violet, smoothstep(0.72f, 0.95f, r));
}
}  // namespace betta

// 4 Parrotfish: turquoise with pink-edged scales, a painted face; the
// spiked tail.
namespace parrotfish {
const Rgb teal = rgb(28, 192, 162), green = rgb(40, 160, 110), pink = rgb(244, 122, 150),
          orange = rgb(250, 158, 70), blue = rgb(40, 110, 230);
Rgb body(const BodyPoint& p) {
    const float row = std::floor(p.z / 0.05f);
    const float along = fraction(p.x / 0.06f + 0.5f * row);
    const float scaleEdge = std::max(smoothstep(0.74f, 0.94f, along), band(fraction(p.z / 0.05f), 0.0f, 0.08f, 0.06f));
    Rgb c = mix(teal, green, smoothstep(0.7f, 1.0f, p.v) * 0.6f);
    c = mix(c, lighten(teal, 0.3f), 1 - smoothstep(0.0f, 0.3f, p.v));
    c = mix(c, pink, 0.75f * scaleEdge * smoothstep(-0.3f, -0.24f, p.x));
    // The face: pink and orange lines from the mouth past the eye.
    const float face = stripes((p.z - 0.45f * (p.x + 0.5f)) * 28, 0.35f, 0.15f) * (1 - smoothstep(-0.3f, -0.26f, p.x));
    return mix(c, orange, face);
}
Rgb dorsal(float, float r) {
    Rgb c = mix(teal, pink, band(r, 0.55f, 0.1f, 0.08f));
    return mix(c, blue, smoothstep(0.85f, 0.95f, r));
}
Rgb tail(float, float r) {
    Rgb c = mix(teal, orange, band(r, 0.7f, 0.12f, 0.08f));
    return mix(c, blue, smoothstep(0.86f, 0.95f, r));
}
Rgb pectoral(float, float r) { return finFade(teal, pink, r, 0.5f, 0.9f); }
}  // namespace parrotfish

// 5 Emperor angelfish: yellow and blue stripes, a dark mask over the eye,
// a dark patch behind the gills, a pale face and a yellow tail.
namespace emperor {
const Rgb navy = rgb(22, 40, 150), yellow = rgb(255, 206, 34), mask = rgb(10, 16, 44),
          light = rgb(130, 196, 255), face = rgb(205, 225, 244);
Rgb body(const BodyPoint& p) {
    const float phase = (p.z - 0.28f * (p.x + 0.2f)) / 0.042f;
    Rgb c = mix(navy, yellow, stripes(phase, 0.45f, 0.12f));
    // The mask, over the eye and edged in light blue.
    const float maskCentre = kEyeX + 0.05f * (p.v - 0.6f);
    const float maskBand = band(p.x, maskCentre, 0.038f, 0.004f) * smoothstep(0.15f, 0.22f, p.v);
    const float maskEdge = band(p.x, maskCentre, 0.05f, 0.004f) * smoothstep(0.12f, 0.2f, p.v);
    c = mix(c, face, smoothstep(-0.31f, -0.33f, p.x));
    c = mix(c, light, maskEdge);
    c = mix(c, mask, maskBand);
    // The dark shoulder patch behind the gill cover.
    const float shoulder = band(p.x, -0.225f, 0.035f, 0.005f) * band(p.v, 0.45f, 0.3f, 0.04f);
    const float shoulderEdge = band(p.x, -0.225f, 0.047f, 0.004f) * band(p.v, 0.45f, 0.34f, 0.04f);
    c = mix(c, light, shoulderEdge);
    return mix(c, mask, shoulder);
}
Rgb dorsal(float a, float r) {
    Rgb c = mix(navy, yellow, stripes(a * 9 - r * 2, 0.45f, 0.1f));
    return mix(c, light, smoothstep(0.86f, 0.95f, r));
}
Rgb tail(float, float r) { return finFade(yellow, lighten(yellow, 0.2f), r, 0.6f, 1.0f); }
Rgb anal(float a, float r) {
    Rgb c = mix(navy, light, stripes(a * 7 + r * 3, 0.18f, 0.08f));
    return mix(c, light, smoothstep(0.86f, 0.95f, r));
}
Rgb pectoral(float, float r) { return finFade(mask, yellow, r, 0.3f, 0.55f); }
Rgb pelvic(float, float r) { return mix(navy, light, 0.3f * r); }
}  // namespace emperor

// 6 Discus: warm red-brown crossed by wavy turquoise lines, faint dark bars.
namespace discus {
const Rgb brown = rgb(204, 78, 38), blue = rgb(44, 178, 232), dark = rgb(120, 40, 20),
          red = rgb(230, 60, 40);
float lines(float x, float z) {
    const float w = z * 62 + 1.1f * std::sin(x * 38) + 0.5f * std::sin(x * 97 + z * 31);
    return smoothstep(0.35f, 0.75f, std::sin(w));
}
Rgb body(const BodyPoint& p) {
    Rgb c = mix(brown, blue, 0.85f * lines(p.x, p.z));
    const float bars = stripes(p.x / 0.082f + 0.2f, 0.22f, 0.2f);
    return mix(c, dark, 0.22f * bars);
}
Rgb fin(float a, float r) {
    Rgb c = mix(brown, blue, 0.8f * lines(a * 0.6f, r * 0.12f));
    c = mix(c, red, smoothstep(0.75f, 0.85f, r));
    return mix(c, blue, band(r, 0.93f, 0.03f, 0.03f));
}
Rgb tail(float, float r) { return finFade(mix(brown, red, 0.3f), lighten(brown, 0.25f), r, 0.3f, 1.0f); }
Rgb pectoral(float, float r) { return finFade(lighten(brown, 0.35f), lighten(brown, 0.55f), r, 0.0f, 1.0f); }
}  // namespace discus

// 7 Neon tetra: a glowing blue line from eye to tail, red under the rear,
// silver belly, dark back, glassy fins.
namespace neon_tetra {
const Rgb back = rgb(64, 74, 86), silver = rgb(214, 222, 228), neon = rgb(40, 214, 255),
          red = rgb(236, 32, 44), glass = rgb(204, 210, 216);
Rgb body(const BodyPoint& p) {
    Rgb c = mix(silver, back, smoothstep(0.5f, 0.8f, p.v));
    const float redArea = smoothstep(-0.12f, -0.04f, p.x) * (1 - smoothstep(0.38f, 0.48f, p.v));
    c = mix(c, red, redArea);
    const float line = band(p.v, 0.6f, 0.07f, 0.035f) * smoothstep(-0.36f, -0.31f, p.x) *
                       (1 - smoothstep(0.17f, 0.24f, p.x));
    return mix(c, neon, line);
}
Rgb fin(float, float r) { return mix(glass, lighten(glass, 0.4f), r); }
Rgb anal(float a, float r) { return mix(fin(a, r), rgb(255, 255, 255), 1 - smoothstep(0.04f, 0.12f, a)); }
Rgb tail(float, float r) { return mix(mix(glass, red, 0.35f), glass, smoothstep(0.1f, 0.4f, r)); }
}  // namespace neon_tetra

// 8 Goldfish: orange-gold with a paler belly and shining scales.
namespace goldfish {
const Rgb gold = rgb(250, 128, 18), light = rgb(255, 196, 78);
Rgb body(const BodyPoint& p) {
    Rgb c = mix(light, gold, smoothstep(0.05f, 0.55f, p.v));
    const float row = std::floor(p.z / 0.045f);
    const float shine = stripes(p.x / 0.055f + 0.5f * row, 0.3f, 0.25f) * stripes(p.z / 0.045f, 0.5f, 0.3f);
    return mix(c, lighten(c, 0.35f), 0.4f * shine);
}
Rgb fin(float, float r) { return finFade(gold, lighten(gold, 0.45f), r, 0.2f, 1.0f); }
}  // namespace goldfish

// 9 Koi: white with ragged red patches on the back and a few black spots.
namespace koi {
const Rgb white = rgb(246, 244, 236), red = rgb(226, 44, 24), black = rgb(22, 22, 26),
          barbel = rgb(196, 150, 120);
Rgb body(const BodyPoint& p) {
    const float n = patches(p.x * 8.5f, p.z * 8.5f, 7);
    const float redPatch = smoothstep(0.02f, 0.05f, n - (0.6f - 0.22f * p.v));
    Rgb c = mix(white, red, redPatch * smoothstep(0.15f, 0.3f, p.v));
    // A red cap on the head.
    c = mix(c, red, disc(p.x, p.z, -0.3f, 0.16f, 0.07f, 0.01f) * smoothstep(0.55f, 0.7f, p.v));
    const float spots = smoothstep(0.8f, 0.83f, patches(p.x * 16 + 3, p.z * 16, 11));
    c = mix(c, black, spots * smoothstep(0.35f, 0.5f, p.v));
    // Two barbels from the corner of the mouth, hanging back along the cheek.
    const float upper = band(p.z, -0.004f - 0.55f * (p.x + 0.45f), 0.005f, 0.003f) *
                        band(p.x, -0.415f, 0.035f, 0.008f);
    const float lower =
        band(p.z, -0.02f - 0.9f * (p.x + 0.45f), 0.005f, 0.003f) * band(p.x, -0.42f, 0.03f, 0.008f);
    return mix(c, barbel, std::max(upper, lower));
}
Rgb fin(float, float r) { return finFade(white, lighten(white, 0.5f), r, 0.0f, 1.0f); }
Rgb pectoral(float a, float r) { return mix(fin(a, r), black, 0.8f * stripes(a * 3, 0.2f, 0.1f) * r); }
Rgb tail(float, float r) { return mix(mix(white, red, 0.4f), white, smoothstep(0.05f, 0.35f, r)); }
}  // namespace koi

// 10 Mandarinfish: blue-green crossed by a maze of orange lines.
namespace mandarin {
const Rgb orange = rgb(244, 118, 22), blue = rgb(24, 96, 214), green = rgb(28, 170, 132),
          red = rgb(230, 60, 40);
Rgb maze(float x, float z, int seed) {
    const float q = patches(x * 13, z * 13, seed);
    const Rgb base = mix(blue, green, smoothstep(0.3f, 0.7f, patches(x * 5, z * 5, seed + 5)));
    return mix(base, orange, stripes(q * 5, 0.3f, 0.1f));
}
Rgb body(const BodyPoint& p) { return maze(p.x, p.z, 3); }
Rgb dorsal(float a, float r) { return mix(maze(a * 0.5f, r * 0.2f, 21), red, smoothstep(0.85f, 0.95f, r)); }
Rgb tail(float a, float r) {
    Rgb c = mix(red, orange, 0.5f);
    return mix(c, blue, stripes(a * 6, 0.25f, 0.1f) * stripes(r * 4, 0.4f, 0.1f));
}
Rgb anal(float a, float r) { return mix(maze(a * 0.5f, r * 0.15f, 31), blue, smoothstep(0.8f, 0.95f, r)); }
Rgb pectoral(float, float r) { return finFade(rgb(250, 200, 110), rgb(255, 230, 170), r, 0.0f, 1.0f); }
Rgb pelvic(float, float) { return blue; }
}  // namespace mandarin

// 11 Butterflyfish: white front finely lined, yellow rear, a black bar
// over the eye and a black eyespot near the tail.
namespace butterflyfish {
const Rgb white = rgb(248, 248, 242), yellow = rgb(255, 212, 22), black = rgb(14, 14, 18),
          grey = rgb(120, 120, 130);
Rgb body(const BodyPoint& p) {
    const float rear = smoothstep(-0.02f, 0.08f, p.x + 0.22f * (p.v - 0.5f));
    Rgb c = white;
    const float lines = std::max(stripes((p.x + p.z) * 13, 0.16f, 0.08f) * smoothstep(0.45f, 0.55f, p.v),
                                 stripes((p.x - p.z) * 13, 0.16f, 0.08f) * (1 - smoothstep(0.45f, 0.55f, p.v)));
    c = mix(c, grey, 0.7f * lines);
    c = mix(c, yellow, rear);
    c = mix(c, black, band(p.x, kEyeX + 0.02f * (p.v - 0.5f), 0.026f, 0.004f) * smoothstep(0.05f, 0.12f, p.v));
    c = mix(c, white, disc(p.x, p.z, 0.16f, 0.13f, 0.036f, 0.004f));
    return mix(c, black, disc(p.x, p.z, 0.16f, 0.13f, 0.027f, 0.004f));
}
Rgb dorsal(float a, float r) {
    Rgb c = mix(white, yellow, smoothstep(0.3f, 0.45f, a));
    c = mix(c, black, band(r, 0.8f, 0.04f, 0.03f));
    return mix(c, white, smoothstep(0.88f, 0.94f, r));
}
Rgb tail(float, float r) { return finFade(yellow, lighten(grey, 0.6f), r, 0.35f, 0.5f); }
Rgb anal(float, float r) {
    Rgb c = mix(yellow, black, band(r, 0.75f, 0.04f, 0.03f));
    return mix(c, white, smoothstep(0.86f, 0.93f, r));
}
Rgb pectoral(float, float r) { return mix(lighten(yellow, 0.6f), white, r); }
Rgb pelvic(float, float r) { return mix(yellow, white, 0.5f * r); }
}  // namespace butterflyfish

// 12 Moorish idol: two broad black bands on white, a yellow rear, an
// orange saddle on the snout, a black tail.
namespace moorish_idol {
const Rgb white = rgb(250, 248, 236), yellow = rgb(255, 224, 86), black = rgb(12, 12, 16),
          orange = rgb(246, 140, 40);
Rgb body(const BodyPoint& p) {
    Rgb c = mix(white, yellow, smoothstep(0.12f, 0.2f, p.x) + 0.25f * (1 - smoothstep(-0.3f, 0.1f, p.x)));
    c = mix(c, orange, smoothstep(-0.41f, -0.43f, p.x) * smoothstep(0.55f, 0.65f, p.v));
    c = mix(c, black, band(p.x, -0.3f + 0.03f * (p.v - 0.5f), 0.068f, 0.004f));
    const float second = band(p.x, 0.05f + 0.05f * (p.v - 0.5f), 0.065f, 0.004f);
    c = mix(c, black, second);
    return mix(c, white, second * band(p.x, 0.095f + 0.05f * (p.v - 0.5f), 0.006f, 0.003f));
}
Rgb dorsal(float a, float r) {
    Rgb c = mix(white, yellow, smoothstep(0.7f, 0.8f, a));
    return mix(c, black, band(a, 0.48f, 0.13f, 0.03f) * (1 - 0.0f * r));
}
Rgb tail(float, float r) { return mix(black, white, smoothstep(0.82f, 0.9f, r)); }
Rgb anal(float a, float r) {
    Rgb c = mix(black, yellow, smoothstep(0.65f, 0.75f, a));
    return mix(c, white, smoothstep(0.84f, 0.92f, r));
}
Rgb pectoral(float, float r) { return mix(lighten(yellow, 0.5f), white, r); }
Rgb pelvic(float, float) { return black; }
}  // namespace moorish_idol

// 13 Royal gramma: violet front, golden rear, a black line through the eye
// and a black spot on the dorsal fin.
namespace gramma {
const Rgb violet = rgb(146, 40, 196), gold = rgb(255, 188, 20), black = rgb(16, 10, 22);
float toGold(float x, float v, float z) {
    return smoothstep(-0.05f, 0.05f, x + 0.08f * (v - 0.5f) + 0.05f * (noise(x * 40, z * 40, 9) - 0.5f));
}
Rgb body(const BodyPoint& p) {
    Rgb c = mix(violet, gold, toGold(p.x, p.v, p.z));
    // From the mouth up through the eye.
    const float lineZ = kEyeZ + 0.3f * (p.x - kEyeX);
    return mix(c, black, band(p.z, lineZ, 0.006f, 0.004f) * (1 - smoothstep(-0.27f, -0.23f, p.x)));
}
Rgb dorsal(float a, float r) {
    Rgb c = mix(violet, gold, smoothstep(0.4f, 0.5f, a));
    return mix(c, black, disc(a, r, 0.1f, 0.4f, 0.07f, 0.03f));
}
Rgb tail(float, float r) { return finFade(gold, lighten(gold, 0.3f), r, 0.5f, 1.0f); }
Rgb anal(float a, float) { return mix(violet, gold, smoothstep(0.45f, 0.55f, a)); }
Rgb pectoral(float, float r) { return finFade(violet, lighten(violet, 0.5f), r, 0.0f, 1.0f); }
}  // namespace gramma

const SpeciesLook kLooks[speciesCount] = {
    {"clownfish", clownfish::body, clownfish::fin, clownfish::fin, clownfish::fin, clownfish::pectoral,
     clownfish::fin, rgb(214, 110, 30), 12},
    {"blue tang", blue_tang::body, blue_tang::dorsal, blue_tang::tail, blue_tang::dorsal,
     blue_tang::pectoral, blue_tang::pelvic, rgb(40, 40, 70), 12},
    {"yellow tang", yellow_tang::body, yellow_tang::fin, yellow_tang::fin, yellow_tang::fin,
     yellow_tang::fin, yellow_tang::fin, rgb(50, 40, 20), 12},
    {"betta", betta::body, betta::fin, betta::fin, betta::fin, betta::fin, betta::fin, rgb(90, 16, 16), 22},
    {"parrotfish", parrotfish::body, parrotfish::dorsal, parrotfish::tail, parrotfish::dorsal,
     parrotfish::pectoral, parrotfish::pectoral, rgb(234, 124, 40), 12},
    {"emperor angelfish", emperor::body, emperor::dorsal, emperor::tail, emperor::anal, emperor::pectoral,
     emperor::pelvic, rgb(46, 46, 70), 12},
    {"discus", discus::body, discus::fin, discus::tail, discus::fin, discus::pectoral, discus::fin,
     rgb(232, 42, 30), 14},
    {"neon tetra", neon_tetra::body, neon_tetra::fin, neon_tetra::tail, neon_tetra::anal, neon_tetra::fin,
     neon_tetra::fin, rgb(70, 130, 170), 12},
    {"goldfish", goldfish::body, goldfish::fin, goldfish::fin, goldfish::fin, goldfish::fin, goldfish::fin,
     rgb(226, 176, 64), 16},
    {"koi", koi::body, koi::fin, koi::tail, koi::fin, koi::pectoral, koi::fin, rgb(50, 50, 50), 14},
    {"mandarinfish", mandarin::body, mandarin::dorsal, mandarin::tail, mandarin::anal, mandarin::pectoral,
     mandarin::pelvic, rgb(232, 90, 30), 12},
    {"butterflyfish", butterflyfish::body, butterflyfish::dorsal, butterflyfish::tail, butterflyfish::anal,
     butterflyfish::pectoral, butterflyfish::pelvic, rgb(30, 30, 30), 12},
    {"Moorish idol", moorish_idol::body, moorish_idol::dorsal, moorish_idol::tail, moorish_idol::anal,
     moorish_idol::pectoral, moorish_idol::pelvic, rgb(200, 176, 90), 12},
    {"royal gramma", gramma::body, gramma::dorsal, gramma::tail, gramma::anal, gramma::pectoral,
     gramma::pectoral, rgb(70, 24, 90), 12},
};

}  // namespace

const SpeciesLook& speciesLook(int species) {
    return kLooks[std::clamp(species, 0, speciesCount - 1)];
}

}  // namespace fish_skins
