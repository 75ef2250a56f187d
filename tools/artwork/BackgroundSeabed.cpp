// The sea floor: rippled sand under the caustic net, rocks and pebbles.

#include "tools/artwork/BackgroundParts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <vector>

namespace background {

namespace {

// How far down the floor a point lies: 0 at the horizon, 1 at the front.
float floorDepth(float x, float y) {
    const float top = seabedTop(x);
    return std::clamp((y - top) / (height - top), 0.0f, 1.0f);
}

// How much of the haze covers something standing on the floor at y.
float hazeFor(float x, float y) { return 0.85f * std::pow(1.0f - floorDepth(x, y), 2.2f); }

QColor toQColor(const Colour& c, int alpha = 255) {
    auto v = [](float f) { return std::clamp(int(f * 255 + 0.5f), 0, 255); };
    return QColor(v(c.r), v(c.g), v(c.b), alpha);
}

struct Rock {
    float cx, base, rx, ry;
    std::uint32_t seed;
};

// A lumpy boulder sitting half sunk in the sand; `buried` is how far below
// the sand line the outline closes.
QPainterPath rockOutline(const Rock& rock, float buried = 6) {
    const PeriodicNoise lumps(rock.seed, 1);  // around the outline
    QPainterPath path;
    const int steps = 64;
    for (int i = 0; i <= steps; ++i) {
        const float a = 3.14159265f * float(i) / steps;  // right, over the top, to the left
        const float wobble = 1 + 0.16f * lumps.fbm(float(i) / steps, 0.0625f, 1.0f / 8, 3);
        const float x = rock.cx + rock.rx * std::cos(a) * wobble;
        const float y = rock.base - rock.ry * std::pow(std::sin(a), 0.85f) * wobble;
        if (i == 0) path.moveTo(x, rock.base + buried);
        path.lineTo(x, y);
    }
    path.lineTo(rock.cx - rock.rx, rock.base + buried);
    path.closeSubpath();
    return path;
}

// How far inside the mask each pixel lies, in pixels (a two-pass chamfer
// distance), as the boulder's height field is built on it.
std::vector<float> distanceInside(const QImage& mask, int blur) {
    const int w = mask.width(), h = mask.height();
    std::vector<float> d(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) d[std::size_t(y) * w + x] = qGray(mask.pixel(x, y)) > 127 ? 1e6f : 0.0f;
    auto relax = [&](int x, int y, int dx, int dy, float cost) {
        const int nx = x + dx, ny = y + dy;
        float& here = d[std::size_t(y) * w + x];
        const float there = (nx < 0 || ny < 0 || nx >= w || ny >= h) ? 0.0f : d[std::size_t(ny) * w + nx];
        here = std::min(here, there + cost);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            relax(x, y, -1, 0, 1);
            relax(x, y, 0, -1, 1);
            relax(x, y, -1, -1, 1.41f);
            relax(x, y, 1, -1, 1.41f);
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            relax(x, y, 1, 0, 1);
            relax(x, y, 0, 1, 1);
            relax(x, y, 1, 1, 1.41f);
            relax(x, y, -1, 1, 1.41f);
        }
    // Softened, so the ridge along the middle does not show as a crease.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<float> out(d.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                int n = 0;
                for (int k = -blur; k <= blur; ++k) {
                    const int sx = pass == 0 ? std::clamp(x + k, 0, w - 1) : x;
                    const int sy = pass == 1 ? std::clamp(y + k, 0, h - 1) : y;
                    sum += d[std::size_t(sy) * w + sx];
                    ++n;
                }
                out[std::size_t(y) * w + x] = sum / float(n);
            }
        d.swap(out);
    }
    return d;
}

// A boulder lit from above and a little from the left: a height field
// rounded from its outline and roughened with noise gives each pixel a
// surface normal to light.
void paintRock(Canvas& canvas, const Rock& rock) {
    // The height field is built on the whole boulder, buried part and all,
    // so that its foot faces the viewer rather than the sand.
    const QPainterPath whole = rockOutline(rock, rock.ry * 0.7f);
    const QRect box = whole.boundingRect().toAlignedRect().adjusted(-2, -2, 2, 2);
    QImage wholeMask(box.size(), QImage::Format_Grayscale8);
    QImage mask(box.size(), QImage::Format_Grayscale8);
    wholeMask.fill(0);
    mask.fill(0);
    for (QImage* target : {&wholeMask, &mask}) {
        QPainter p(target);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-box.topLeft());
        p.fillPath(target == &mask ? rockOutline(rock) : whole, Qt::white);
    }
    const std::vector<float> inside = distanceInside(wholeMask, std::max(2, int(rock.ry * 0.08f)));
    const PeriodicNoise bumps(rock.seed, width);
    const float roundness = rock.ry * 0.8f;
    auto heightAt = [&](int x, int y) {
        x = std::clamp(x, 0, box.width() - 1);
        y = std::clamp(y, 0, box.height() - 1);
        const float d = inside[std::size_t(y) * box.width() + x];
        const float gx = float(x + box.left()), gy = float(y + box.top());
        const float dome = std::sqrt(std::min(d / roundness, 1.0f));
        return dome * roundness + 7.0f * bumps.fbm(gx, gy, 30, 4) + 1.1f * bumps.fbm(gx, gy, 6, 2);
    };
    const float haze = hazeFor(rock.cx, rock.base);
    const float lx = -0.35f, ly = -0.75f, lz = 0.56f;  // towards the light; y up the picture is negative
    ArtRandom random(rock.seed);
    const Colour stone = mix(rgb(134, 138, 118), rgb(116, 124, 126), float(random.uniform()));
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            const float coverage = qGray(mask.pixel(x, y)) / 255.0f;
            if (coverage <= 0) continue;
            const float nx = heightAt(x - 1, y) - heightAt(x + 1, y);
            const float ny = heightAt(x, y - 1) - heightAt(x, y + 1);
            const float nz = 2.0f;
            const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
            const float lambert = std::max(0.0f, (nx * lx + ny * ly + nz * lz) / len);
            const int gx = x + box.left(), gy = y + box.top();
            const float facingUp = std::max(0.0f, -ny / len);
            // Shadowed faces take the water's blue.
            Colour c = stone * (0.22f + 0.82f * lambert) + waterAt(float(gx), float(gy)) * 0.3f;
            // Sunlight's web on the upper faces, and darker feet in the sand.
            c = c + rgb(90, 110, 90) * (causticAt(float(gx), float(gy), 0.8f) * facingUp * 0.45f);
            c = c * (1.0f - 0.3f * smoothstep(rock.base - rock.ry * 0.35f, rock.base + 4, float(gy)));
            c = mix(c, hazeAt(float(gx), float(gy)), haze);
            if (gy < 0 || gy >= height) continue;
            Colour& target = canvas.at(((gx % width) + width) % width, gy);
            // Sand has drifted over the foot: the floor shows through there,
            // along a ragged line.
            const float drift = 10.0f + 6.0f * bumps.fbm(float(gx), 40, 12, 2);
            const float buried = 0.85f * smoothstep(rock.base - drift, rock.base + 5, float(gy));
            target = mix(target, c, coverage * (1 - buried));
        }
}

void paintShadow(QPainter& p, const Rock& rock) {
    const float haze = hazeFor(rock.cx, rock.base);
    QRadialGradient shadow(QPointF(rock.cx + rock.rx * 0.15f, rock.base + 4), rock.rx * 1.2f);
    shadow.setColorAt(0, QColor(8, 30, 40, int(110 * (1 - haze))));
    shadow.setColorAt(1, QColor(8, 30, 40, 0));
    QPainterPath ground;
    ground.addEllipse(QPointF(rock.cx + rock.rx * 0.15f, rock.base + 4), rock.rx * 1.25f, rock.ry * 0.28f);
    fillWrapped(p, ground, shadow);
}

// Patches of algae and sponge on the lit upper side.
void paintGrowth(QPainter& p, const Rock& rock) {
    const float haze = hazeFor(rock.cx, rock.base);
    const Colour hazeColour = hazeAt(rock.cx, rock.base - rock.ry * 0.5f);
    ArtRandom random(rock.seed + 1000);
    const int patches = int(rock.rx / 10);
    for (int i = 0; i < patches; ++i) {
        const float a = float(random.uniform(0.5, 2.6));
        const float x = rock.cx + rock.rx * 0.75f * std::cos(a) * float(random.uniform(0.3, 1.0));
        const float y = rock.base - rock.ry * 0.85f * std::sin(a) * float(random.uniform(0.6, 1.0));
        const Colour tint = random.below(3) == 0 ? rgb(160, 96, 76) : rgb(82, 138, 70);
        QRadialGradient patch(QPointF(x, y), rock.rx * 0.12f);
        patch.setColorAt(0, toQColor(mix(tint, hazeColour, haze), 75));
        patch.setColorAt(1, toQColor(mix(tint, hazeColour, haze), 0));
        QPainterPath area;
        area.addEllipse(QPointF(x, y), rock.rx * float(random.uniform(0.06, 0.14)),
                        rock.ry * float(random.uniform(0.04, 0.1)));
        fillWrapped(p, area, patch);
    }
}

}  // namespace

void paintSand(Canvas& canvas) {
    const PeriodicNoise ripples(14, width);
    const PeriodicNoise grain(15, width);
    const Colour sand = mix(rgb(204, 190, 142), rgb(140, 170, 150), 0.28f);
    for (int x = 0; x < width; ++x) {
        const float fx = float(x);
        const float top = seabedTop(fx);
        for (int y = std::max(0, int(top) - 2); y < height; ++y) {
            const float fy = float(y);
            const float z = floorDepth(fx, fy);
            // Ripples lie across the view, closer together towards the
            // horizon, meandering a little.
            const float phase = 2600.0f / (fy - top + 34.0f) + 1.6f * ripples.fbm(fx, fy * 2, 128, 3);
            const float wave = std::sin(phase * 6.2831853f);
            const float crest = wave > 0 ? std::pow(wave, 0.5f) : wave * 0.5f;
            Colour c = sand * (0.95f + 0.08f * crest * (0.3f + 0.7f * z));
            c = c * (0.97f + 0.06f * grain.fbm(fx, fy, 2));
            const float light = causticAt(fx, fy * 2.2f, 0.3f + 1.0f * z);
            c = c + rgb(95, 112, 92) * (light * (0.25f + 0.75f * z) * 0.55f);
            c = mix(c, hazeAt(fx, fy), hazeFor(fx, fy));
            c = c * (1.0f - 0.28f * smoothstep(900, 1024, fy));
            const float edge = smoothstep(top - 2, top + 2, fy);
            canvas.at(x, y) = mix(canvas.at(x, y), c, edge);
        }
    }
}

void paintRocks(Canvas& canvas) {
    const Rock rocks[] = {
        // Far away, small and hazy.
        {framed(700), 772, 60, 26, 41}, {framed(1210), 768, 84, 32, 42},
        {framed(1820), 776, 70, 30, 43}, {framed(90), 770, 50, 22, 44},
        // The two outcrops that frame the middle.
        {framed(575), 884, 110, 86, 46}, {framed(330), 905, 250, 190, 45},
        {framed(160), 935, 84, 56, 47}, {framed(1650), 908, 122, 92, 49},
        {framed(1440), 892, 212, 150, 48}, {framed(1282), 928, 72, 46, 50},
        // Stones on the open sand.
        {framed(930), 962, 40, 22, 51}, {framed(1092), 880, 30, 17, 52},
        {framed(768), 838, 26, 14, 53}, {framed(2000), 980, 60, 34, 54},
    };
    {
        QImage shadows = canvas.newLayer();
        QPainter p(&shadows);
        p.setRenderHint(QPainter::Antialiasing);
        for (const Rock& rock : rocks) paintShadow(p, rock);
        p.end();
        canvas.over(shadows);
    }
    for (const Rock& rock : rocks) paintRock(canvas, rock);

    QImage layer = canvas.newLayer();
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const Rock& rock : rocks) paintGrowth(p, rock);

    // Pebbles and shell fragments scattered at the front.
    ArtRandom random(90);
    for (int i = 0; i < 90; ++i) {
        const float x = float(random.uniform(0, width));
        const float y = float(random.uniform(seabedTop(x) + 60, height - 6));
        const float r = float(random.uniform(2, 6)) * (0.4f + floorDepth(x, y));
        const Colour stone = random.below(4) == 0 ? rgb(222, 210, 190) : rgb(120, 118, 104);
        QRadialGradient g(QPointF(x - r * 0.3f, y - r * 0.4f), r * 1.4f);
        g.setColorAt(0, toQColor(stone * 1.15f));
        g.setColorAt(1, toQColor(stone * 0.6f));
        QPainterPath pebble;
        pebble.addEllipse(QPointF(x, y), r * 1.4f, r);
        fillWrapped(p, pebble, g);
    }
    p.end();
    background::textureLayer(layer, 14.0f, 0.2f, 0.2f, 19);
    canvas.over(layer);
}

}  // namespace background
