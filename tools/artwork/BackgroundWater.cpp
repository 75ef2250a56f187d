// The open water: its depth gradient, the underside of the surface, the
// far reef in the haze, shafts of sunlight and the drifting specks.

#include "tools/artwork/BackgroundParts.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace background {

void paintWater(Canvas& canvas) {
    const PeriodicNoise surface(3, width);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Colour c = waterAt(float(x), float(y));
            if (y < 130) {
                // The surface seen from below: bright wavering patches of sky,
                // stretched wide and fading with depth.
                float nearest = 0, second = 0;
                const float wobble = 0.35f * surface.fbm(float(x), y * 3.2f, 128, 3);
                surface.cells(x + wobble * 128, y + wobble * 22, 128, 22, nearest, second);
                const float edge = std::pow(std::clamp(1.0f - (second - nearest) * 1.8f, 0.0f, 1.0f), 3.0f);
                const float fade = std::pow(1.0f - y / 130.0f, 2.0f);
                c = c + rgb(70, 60, 40) * (edge * fade * 0.9f) + rgb(20, 25, 20) * fade;
            }
            canvas.at(x, y) = c;
        }
}

void paintFarReef(Canvas& canvas) {
    // Two ranges of reef far away, their tops ragged with coral, sunk in
    // the haze; the nearer one a little darker.
    const PeriodicNoise outline(5, width);
    const PeriodicNoise texture(6, width);
    for (int x = 0; x < width; ++x) {
        const float fx = float(x);
        const float farTop = 636 - 58 * outline.fbm(fx, 38, 128, 4) -
                             22 * std::max(0.0f, outline.fbm(fx, 148, 40, 2));
        const float nearTop = 688 - 70 * std::max(-0.3f, outline.fbm(fx, 1136, 160, 4)) -
                              14 * outline.fbm(fx, 221, 24, 2);
        for (int y = int(std::max(0.0f, std::min(farTop, nearTop))); y < height; ++y) {
            const float fy = float(y);
            Colour& c = canvas.at(x, y);
            const float grain = texture.fbm(fx, fy, 8, 3);
            if (fy >= farTop) {
                const float soft = smoothstep(farTop, farTop + 3, fy);
                const Colour reef = hazeAt(fx, fy) * (0.86f + 0.05f * grain);
                c = mix(c, reef, 0.75f * soft);
            }
            if (fy >= nearTop) {
                const float soft = smoothstep(nearTop, nearTop + 2.5f, fy);
                const Colour reef = hazeAt(fx, fy) * (0.72f + 0.08f * grain) + rgb(4, 8, 4);
                c = mix(c, reef, 0.85f * soft);
            }
        }
    }
}

void paintLightShafts(Canvas& canvas, float strength) {
    struct Shaft {
        float x0, slope, width0, spread, power;
    };
    // Sunlight from the upper left: the shafts lean right as they fall and
    // widen; each has its own brightness.
    const Shaft shafts[] = {
        {180, 0.30f, 26, 0.10f, 0.7f},  {420, 0.34f, 60, 0.16f, 1.0f}, {560, 0.31f, 18, 0.06f, 0.6f},
        {760, 0.36f, 44, 0.12f, 0.85f}, {930, 0.38f, 22, 0.07f, 0.5f}, {1160, 0.40f, 70, 0.18f, 0.8f},
        {1420, 0.43f, 30, 0.09f, 0.55f}, {1600, 0.45f, 52, 0.13f, 0.65f}, {1890, 0.48f, 24, 0.08f, 0.45f},
    };
    const PeriodicNoise flicker(8, width);
    const Colour light = rgb(150, 215, 230);
    for (int y = 0; y < height; ++y) {
        const float fy = float(y);
        const float depthFade = std::exp(-fy / 520.0f);
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            for (const Shaft& s : shafts) {
                float dx = float(x) - (s.x0 + s.slope * fy);
                dx -= std::round(dx / width) * width;  // nearest copy: the picture tiles
                const float w = s.width0 + s.spread * fy;
                const float across = dx / w;
                if (std::fabs(across) > 3) continue;
                // Streaks along the shaft, so it is not a plain band.
                const float streak = 0.6f + 0.4f * flicker.fbm(float(x) - s.slope * fy, fy * 64 / 300, 64, 3);
                sum += s.power * std::exp(-across * across) * streak;
            }
            if (sum <= 0) continue;
            Colour& c = canvas.at(x, y);
            c = c + light * (strength * depthFade * std::min(sum, 1.6f));
        }
    }
}

void paintParticles(Canvas& canvas) {
    QImage layer = canvas.newLayer();
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    ArtRandom random(77);
    // Marine snow: tiny bright specks, more of them higher up in the light.
    for (int i = 0; i < 1400; ++i) {
        const float y = float(std::pow(random.uniform(), 1.4) * 980);
        const float x = float(random.uniform(0, width));
        const float r = float(random.uniform(0.5, 1.7));
        const int alpha = int(random.uniform(25, 95) * (1.1 - y / height));
        p.setBrush(QColor(210, 240, 250, std::clamp(alpha, 10, 110)));
        p.drawEllipse(QPointF(x, y), r, r);
    }
    // Bubbles rising from the reef in loose strings.
    const QPointF sources[] = {{framed(470), 700}, {framed(1380), 720}};
    for (const QPointF& source : sources) {
        float y = float(source.y());
        const float phase = float(random.uniform(0, 6.28));
        while (y > 40) {
            const float r = float(random.uniform(1.8, 5.5)) * (1.2f - y / height * 0.6f);
            y -= r * 2.2f + float(random.uniform(10, 60));
            // The string wavers as it rises.
            const float x = float(source.x()) + 18 * std::sin(y / 90 + phase) + float(random.uniform(-6, 6));
            QRadialGradient body(QPointF(x - r * 0.3f, y - r * 0.3f), r * 1.3f);
            body.setColorAt(0, QColor(235, 250, 255, 70));
            body.setColorAt(0.7, QColor(190, 230, 245, 30));
            body.setColorAt(1, QColor(235, 250, 255, 150));
            p.setBrush(body);
            p.drawEllipse(QPointF(x, y), r, r);
            p.setBrush(QColor(255, 255, 255, 170));
            p.drawEllipse(QPointF(x - r * 0.35f, y - r * 0.4f), r * 0.28f, r * 0.22f);
        }
    }
    p.end();
    canvas.over(layer);
}

}  // namespace background
