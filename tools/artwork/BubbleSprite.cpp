#include "tools/artwork/BubbleSprite.h"

#include <algorithm>
#include <cmath>

namespace {

// Colour of the bubble at distance d (0 centre, 1 rim) and at (x, y) from
// its centre, in radii; brightness 0..1 per channel.
void bubbleAt(float x, float y, float& r, float& g, float& b) {
    const float d = std::sqrt(x * x + y * y);
    // The rim: brightest just inside the edge, as light bends through it.
    const float rim = std::exp(-std::pow((d - 0.86f) / 0.1f, 2.0f));
    // The body passes most light: only a faint blue-green glow.
    const float body = 0.10f + 0.08f * d;
    // A highlight up and to the left, and a weaker one down and right.
    const float hx = x + 0.38f, hy = y + 0.4f;
    const float highlight = std::exp(-(hx * hx + hy * hy) / 0.02f);
    const float lx = x - 0.45f, ly = y - 0.42f;
    const float lowlight = 0.35f * std::exp(-(lx * lx + ly * ly) / 0.015f);
    const float light = std::min(1.0f, body + 0.75f * rim + highlight + lowlight);
    r = light * 0.85f;
    g = light * 0.95f;
    b = light;
}

}  // namespace

QImage paintBubbleSprite() {
    constexpr int side = bubbleSpriteSide;
    QImage image(side, side, QImage::Format_RGB32);
    constexpr int kSub = 4;  // samples per pixel side, for a smooth rim
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            float sum[3] = {0, 0, 0};
            int inside = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    // One texel's margin all round stays black, so edges
                    // filter against the key.
                    const float x = ((px + (sx + 0.5f) / kSub) / side * 2 - 1) * 1.07f;
                    const float y = ((py + (sy + 0.5f) / kSub) / side * 2 - 1) * 1.07f;
                    if (x * x + y * y > 1) continue;
                    float c[3];
                    bubbleAt(x, y, c[0], c[1], c[2]);
                    for (int i = 0; i < 3; ++i) sum[i] += c[i];
                    ++inside;
                }
            // Outside the bubble: exact black, the key. Inside never quite
            // black, even where the samples are dim.
            if (inside == 0) {
                image.setPixel(px, py, qRgb(0, 0, 0));
                continue;
            }
            const float n = kSub * kSub;
            const auto channel = [&](float v) {
                return std::clamp(int(std::lround(v / n * 255)), 1, 255);
            };
            image.setPixel(px, py, qRgb(channel(sum[0]), channel(sum[1]), channel(sum[2])));
        }
    }
    return image;
}
