// Sea grass and kelp: tapering ribbons that rise from the floor and sway.

#include "tools/artwork/BackgroundParts.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <vector>

namespace background {

namespace {

// One blade's shape, in picture pixels. paintTuft, paintKelp and paintPlants fill it with random
// values and pass it to paintStrand, which outlines it with ribbon(). It is zero-initialised with
// {} at each use, so ruffle stays 0 for plain grass.
struct Strand {
    float x, base;      // foot
    float length, width;
    float lean;         // radians from upright, positive to the right
    // Multiplied by t^1.5 in ribbon, so it adds nothing at the foot and its full value at the tip.
    float bend;         // extra lean gathered towards the tip
    float sway, phase;  // the wave along the blade
    // Fractional change of width along a fast sine. At 0.22 a kelp blade swells and narrows by 22
    // %.
    float ruffle;       // how much the width waves (kelp)
};

// Steps a centre line up the blade in 41 points. The outline then runs up one side, offset by half
// the width, and back down the other.
QPainterPath ribbon(const Strand& s) {
    const int steps = 40;
    std::vector<QPointF> centre;
    std::vector<float> widths;
    float x = s.x, y = s.base;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / steps;
        centre.emplace_back(x, y);
        // The width tapers from s.width + 0.6 at the foot to 0.6 at the tip, so the tip never
        // closes to nothing. For example, width 6 at t = 0.5 gives 6 × (1 − 0.33) + 0.6 ≈ 4.6.
        float w = s.width * (1.0f - std::pow(t, 1.6f)) + 0.6f;
        w *= 1.0f + s.ruffle * std::sin(t * 40.0f + s.phase * 3);
        widths.push_back(w);
        // The heading from upright at this point is lean, plus bend grown towards the tip, plus
        // the sway wave. Each step moves length/40 along it: sin goes to x, and cos goes upward,
        // so y decreases.
        const float angle = s.lean + s.bend * std::pow(t, 1.5f) + s.sway * std::sin(t * 5.0f + s.phase);
        x += std::sin(angle) * s.length / steps;
        y -= std::cos(angle) * s.length / steps;
    }
    QPainterPath path;
    for (int i = 0; i <= steps; ++i) {
        // The direction of travel is the forward difference. The last point has no successor, so
        // it reuses the step before it.
        const QPointF d = i < steps ? centre[i + 1] - centre[i] : centre[i] - centre[i - 1];
        // Keeps the division finite when two centre points coincide.
        const float len = std::max(0.001f, float(std::hypot(d.x(), d.y())));
        const QPointF normal(-d.y() / len, d.x() / len);
        const QPointF left = centre[i] + normal * (widths[i] / 2);
        if (i == 0) path.moveTo(left);
        else path.lineTo(left);
    }
    // Walks back down in reverse order, so the closed outline does not cross itself.
    for (int i = steps; i >= 0; --i) {
        const QPointF d = i < steps ? centre[i + 1] - centre[i] : centre[i] - centre[i - 1];
        const float len = std::max(0.001f, float(std::hypot(d.x(), d.y())));
        const QPointF normal(-d.y() / len, d.x() / len);
        path.lineTo(centre[i] - normal * (widths[i] / 2));
    }
    path.closeSubpath();
    return path;
}

// Scales channels from 0–1 to 0–255 with rounding and clamping. Shading that pushes a channel past
// 1 saturates instead of wrapping.
QColor toQColor(const Colour& c, int alpha = 255) {
    auto v = [](float f) { return std::clamp(int(f * 255 + 0.5f), 0, 255); };
    return QColor(v(c.r), v(c.g), v(c.b), alpha);
}

void paintStrand(QPainter& p, const Strand& s, Colour base, Colour tip, float haze) {
    const Colour far = hazeAt(s.x, s.base - s.length * 0.5f);
    // The gradient's axis follows lean alone, from foot to a point one length away. Bend and sway
    // do not change where the colour bands fall.
    QLinearGradient fill(s.x, s.base, s.x + std::sin(s.lean) * s.length, s.base - std::cos(s.lean) * s.length);
    // The foot starts at 55 % of the base colour and reaches the full base 35 % of the way up.
    // Every stop is pulled towards the haze colour by `haze`.
    fill.setColorAt(0, toQColor(mix(base * 0.55f, far, haze)));
    fill.setColorAt(0.35, toQColor(mix(base, far, haze)));
    fill.setColorAt(1, toQColor(mix(tip, far, haze)));
    fillWrapped(p, ribbon(s), fill);
}

// A tuft of grass blades from nearly one spot.
void paintTuft(QPainter& p, ArtRandom& random, float x, float base, int blades, float height,
               float haze, Colour colour) {
    for (int i = 0; i < blades; ++i) {
        Strand s{};
        s.x = x + float(random.uniform(-14, 14));
        s.base = base + float(random.uniform(-3, 5));
        s.length = height * float(random.uniform(0.45, 1.0));
        // Width grows with the tuft's height. For example, a height of 120 multiplies the 3.5–7
        // range by 1.4.
        s.width = float(random.uniform(3.5, 7.0)) * (height / 120.0f + 0.4f);
        s.lean = float(random.uniform(-0.35, 0.35));
        s.bend = float(random.uniform(-0.6, 0.6));
        s.sway = float(random.uniform(0.05, 0.18));
        s.phase = float(random.uniform(0, 6.28));
        const float shade = float(random.uniform(0.8, 1.15));
        // The tip is the base colour lifted by (60, 60, 30). Both ends are scaled by the same
        // shade.
        paintStrand(p, s, colour * shade, (colour + rgb(60, 60, 30)) * shade, haze);
    }
}

// A tall kelp plant: a few broad, ruffled blades.
void paintKelp(QPainter& p, ArtRandom& random, float x, float base, float height, float haze) {
    const int blades = 3 + random.below(3);
    for (int i = 0; i < blades; ++i) {
        Strand s{};
        s.x = x + float(random.uniform(-20, 20));
        s.base = base;
        s.length = height * float(random.uniform(0.6, 1.0));
        s.width = float(random.uniform(18, 30));
        s.lean = float(random.uniform(-0.12, 0.16));
        s.bend = float(random.uniform(-0.25, 0.3));
        s.sway = float(random.uniform(0.06, 0.14));
        s.phase = float(random.uniform(0, 6.28));
        s.ruffle = 0.22f;
        const float shade = float(random.uniform(0.85, 1.1));
        paintStrand(p, s, rgb(92, 110, 44) * shade, rgb(168, 176, 82) * shade, haze);
    }
}

}  // namespace

// Paints one of two layers. The back layer (front false) holds hazy seaweed and grass; the front
// layer holds kelp and dense tufts. Each is drawn on its own image, textured, then laid over the
// canvas.
void paintPlants(Canvas& canvas, bool front) {
    QImage layer = canvas.newLayer();
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Fixed seeds give the same plants on every run. Every random call below draws from this one
    // stream, so adding or reordering a call moves every plant after it.
    ArtRandom random(front ? 501 : 502);
    const Colour grass = rgb(64, 138, 74);
    if (!front) {
        // Far seaweed standing in the haze, and grass along the horizon.
        for (float x : {framed(620), framed(1130), framed(1710), framed(1990)}) {
            for (int i = 0; i < 8; ++i) {
                Strand s{};
                s.x = x + float(random.uniform(-26, 26));
                // Feet are set 10 px below the sand line at the clump's centre column, so the
                // strands stand in the sand.
                s.base = seabedTop(x) + 10;
                s.length = float(random.uniform(150, 330));
                s.width = float(random.uniform(5, 9));
                s.lean = float(random.uniform(-0.2, 0.2));
                s.bend = float(random.uniform(-0.4, 0.4));
                s.sway = float(random.uniform(0.12, 0.25));
                s.phase = float(random.uniform(0, 6.28));
                s.ruffle = 0.15f;
                paintStrand(p, s, rgb(70, 120, 60), rgb(120, 160, 80), 0.7f);
            }
        }
        for (int i = 0; i < 22; ++i) {
            const float x = float(random.uniform(0, width));
            paintTuft(p, random, x, seabedTop(x) + 8, 6, float(random.uniform(30, 60)), 0.6f, grass);
        }
        // Grass around the rocks' feet.
        for (float x : {framed(110), framed(250), framed(540), framed(690), framed(1290), framed(1370),
                        framed(1560), framed(1720)})
            paintTuft(p, random, x, float(random.uniform(880, 930)), 9, float(random.uniform(70, 120)),
                      0.12f, grass);
    } else {
        // Tall kelp framing both sides, in the foreground.
        paintKelp(p, random, framed(40), 1040, 820, 0.0f);
        // Feet at 1040 and 1050 lie below the bottom edge at 1024, so these blades enter from
        // outside the picture.
        paintKelp(p, random, framed(1880), 1040, 760, 0.0f);
        paintKelp(p, random, framed(1960), 1050, 600, 0.0f);
        for (float x : {framed(20), framed(700), framed(1130), framed(1850)})
            paintTuft(p, random, x, float(random.uniform(1000, 1030)), 12, float(random.uniform(110, 170)),
                      0.0f, grass * 0.9f);
    }
    // The painter is ended before textureLayer writes the image's pixels directly.
    p.end();
    // Applies grain with 10 px features at strength 0.18. The front layer gets stronger caustics
    // and a different seed, so the grain of the two layers does not line up.
    textureLayer(layer, 10.0f, 0.18f, front ? 0.25f : 0.15f, front ? 23 : 24);
    canvas.over(layer);
}

}  // namespace background
