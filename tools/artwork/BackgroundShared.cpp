// The scene's shared geometry and painting helpers.

#include "tools/artwork/BackgroundParts.h"

#include <QPainter>

#include <cmath>

namespace background {

namespace {
// File-scope noise fields, built with the picture's width and shared by every call below. Separate
// seeds keep the shape noise and the caustic noise independent.
const PeriodicNoise shapeNoise(11, width);
const PeriodicNoise causticNoise(29, width);
}  // namespace

// The sine term makes exactly two cycles across the width, so its values match at x = 0 and x =
// 2048.
float seabedTop(float x) {
    // Long low dunes with a little unevenness.
    return 742.0f + 22.0f * shapeNoise.fbm(x, 128, 256, 3) + 8.0f * std::sin(x / width * 6.2831853f * 2);
}

Colour waterAt(float x, float y) {
    struct Stop {
        float at;
        Colour colour;
    };
    // The `at` values must rise and end at 1.00, so that every t from 0 to 1 finds a stop.
    static const Stop stops[] = {
        {0.00f, rgb(150, 226, 236)}, {0.07f, rgb(96, 198, 222)}, {0.28f, rgb(42, 146, 194)},
        {0.52f, rgb(22, 104, 158)},  {0.74f, rgb(14, 76, 126)},  {1.00f, rgb(10, 54, 98)},
    };
    const float t = std::clamp(y / height, 0.0f, 1.0f);
    Colour c = stops[0].colour;
    for (std::size_t i = 1; i < std::size(stops); ++i)
        if (t <= stops[i].at) {
            // For example, y = 512 gives t = 0.5, which lies between 0.28 and 0.52. Then u =
            // 0.22/0.24 ≈ 0.92, eased by smoothstep.
            const float u = (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
            c = mix(stops[i - 1].colour, stops[i].colour, smoothstep(0, 1, u));
            break;
        }
    // The sun stands up and to the left: the water glows around there. The
    // distance is taken around the picture's width, so it tiles.
    float dx = std::fabs(x - 0.36f * width);
    // The distance is taken the short way round the width. x = 2000 is 1263 px from 737.28
    // directly but 785 px around the edge.
    dx = std::min(dx, width - dx);
    // A Gaussian glow with a 420 px spread, fading with depth as (1 − t)² to nothing at the
    // bottom.
    const float glow = std::exp(-(dx * dx) / (2 * 420.0f * 420.0f)) * (1 - t) * (1 - t);
    return c * (1 + 0.22f * glow) + rgb(10, 18, 16) * glow;
}

Colour hazeAt(float x, float y) {
    return mix(waterAt(x, y), rgb(30, 110, 150), 0.25f);
}

float causticAt(float x, float y, float scale) {
    float nearest = 0, second = 0;
    // Two nets drifting over each other make the light's web irregular.
    causticNoise.cells(x, y, 51.2f * scale, 40.0f * scale, nearest, second);
    // Near a border between two cells the nearest and second distances are almost equal. So 1 −
    // gap × 2.6 peaks there, and the fifth power narrows it into thin lines.
    const float a = std::pow(std::clamp(1.0f - (second - nearest) * 2.6f, 0.0f, 1.0f), 5.0f);
    // The second net is shifted and uses a different second size, so its lines do not coincide
    // with the first.
    causticNoise.cells(x + 880, y + 170, 51.2f * scale, 33.0f * scale, nearest, second);
    const float b = std::pow(std::clamp(1.0f - (second - nearest) * 2.6f, 0.0f, 1.0f), 5.0f);
    // Where lines of both nets cross, the weights sum past 1 and the clamp caps the result.
    return std::clamp(0.65f * a + 0.55f * b, 0.0f, 1.0f);
}

void fillWrapped(QPainter& painter, const QPainterPath& path, const QBrush& brush) {
    const QRectF box = path.boundingRect();
    painter.fillPath(path, brush);
    // A path that pokes past x = 0 is drawn again shifted by +2048, so the overhang appears at the
    // right edge.
    if (box.left() < 0) painter.fillPath(path.translated(width, 0), brush);
    if (box.right() > width) painter.fillPath(path.translated(-width, 0), brush);
}

void textureLayer(QImage& layer, float featureSize, float strength, float causticStrength,
                  std::uint32_t seed) {
    const PeriodicNoise grain(seed, width);
    for (int y = 0; y < layer.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const int a = qAlpha(row[x]);
            // Transparent pixels are skipped, so the texture shows only on painted parts.
            if (a == 0) continue;
            const float n = grain.fbm(float(x), float(y), featureSize, 4);
            // Caustic light weakens with depth: 1.2 × causticStrength at the top and 0.2 × at the
            // bottom.
            const float light = causticStrength * causticAt(float(x), float(y), 1.0f) * (1.2f - y / float(height));
            const float k = 1.0f + strength * n;
            auto channel = [&](int v, float tint) {
                // Channels are clamped to the pixel's alpha, not to 255, and the light is scaled
                // by alpha, so faint edges get correspondingly faint light.
                return std::clamp(int(float(v) * k + light * tint * float(a)), 0, a);
            };
            row[x] = qRgba(channel(qRed(row[x]), 0.75f), channel(qGreen(row[x]), 0.95f),
                           channel(qBlue(row[x]), 0.85f), a);
        }
    }
}

}  // namespace background
