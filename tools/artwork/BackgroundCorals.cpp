// Corals and reef dwellers: branching coral, sea fans, brain coral, tube
// sponges, an anemone and sea stars.

#include "tools/artwork/BackgroundParts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <cmath>

namespace background {

namespace {

// Maps 0 to 1 channels to 0 to 255 with rounding and clamping: 0.5 gives 128, and 1.2 gives 306,
// clamped to 255.
QColor toQColor(const Colour& c, int alpha = 255) {
    auto v = [](float f) { return std::clamp(int(f * 255 + 0.5f), 0, 255); };
    return QColor(v(c.r), v(c.g), v(c.b), alpha);
}

// Water takes the red out of colours first.
Colour underwater(const Colour& c, float haze, float x, float y) {
    // Red is cut to 0.88 and green to 0.96, then the colour is blended towards the haze colour at
    // (x, y) by the haze fraction.
    return mix(c * Colour{0.88f, 0.96f, 1.0f}, hazeAt(x, y), haze);
}

// Returns the outline of a round-capped stroke as a fillable shape, because the painters here run
// with no pen.
QPainterPath segment(QPointF from, QPointF to, float width) {
    QPainterPath line;
    line.moveTo(from);
    line.lineTo(to);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(line);
}

// Settings shared by every level of the recursion; all branches draw from the one generator
// through the pointer.
struct Branching {
    Colour colour;
    float haze;
    float spread;  // radians between a branch and its children
    ArtRandom* random;
};

// Antler-like coral: each branch forks into two or three thinner ones, with
// a lit upper edge and pale growing tips.
void branch(QPainter& p, const Branching& b, QPointF at, float angle, float length, float width, int depth) {
    // angle is measured from upright, with positive angles going right; y grows downward, so the
    // cosine term is negated.
    const QPointF end = at + QPointF(std::sin(angle) * length, -std::cos(angle) * length);
    // Deeper levels are lighter: depth 5 gives 0.69 and depth 0 gives 1.04.
    const float shade = 0.62f + 0.07f * float(6 - depth);
    fillWrapped(p, segment(at, end, width), toQColor(underwater(b.colour * shade, b.haze, float(at.x()), float(at.y()))));
    // The highlight sits up and to the left of the branch, is 40% as wide, and is drawn at alpha
    // 150.
    const QPointF lit(-width * 0.18f, -width * 0.12f);
    fillWrapped(p, segment(at + lit, end + lit, width * 0.4f),
                toQColor(underwater(b.colour * (shade + 0.3f), b.haze, float(at.x()), float(at.y())), 150));
    // Recursion ends at depth 0 or once width drops below 1.6. For size 55 the widths run 8.8,
    // 6.34, 4.56, 3.29, 2.37, 1.70, so here depth 0 ends it.
    if (depth == 0 || width < 1.6f) {
        QPainterPath tip;
        tip.addEllipse(end, width * 0.55f, width * 0.55f);
        fillWrapped(p, tip, toQColor(underwater(b.colour * 1.25f + rgb(30, 30, 30), b.haze, float(end.x()), float(end.y()))));
        return;
    }
    // Three children when below(4) returns 0, otherwise two.
    const int children = b.random->below(4) == 0 ? 3 : 2;
    for (int i = 0; i < children; ++i) {
        // Two children turn to sides -1 and +1; three use -1, 0 and +1, so the middle child
        // carries on along the parent's angle.
        const float side = children == 2 ? (i == 0 ? -1.0f : 1.0f) : float(i - 1);
        const float turn = side * b.spread * float(b.random->uniform(0.6, 1.2));
        // Branches curve back towards upright, as coral grows to the light.
        const float next = (angle + turn) * 0.85f;
        branch(p, b, end, next, length * float(b.random->uniform(0.68, 0.86)), width * 0.72f, depth - 1);
    }
}

// Three plus below(3) stems, each starting at depth 5 with width size * 0.16, spread within 30% of
// size either side of base.
void paintBranchingCoral(QPainter& p, ArtRandom& random, QPointF base, float size, Colour colour, float haze) {
    Branching b{colour, haze, 0.45f, &random};
    const int stems = 3 + random.below(3);
    for (int i = 0; i < stems; ++i)
        branch(p, b, base + QPointF(random.uniform(-size * 0.3, size * 0.3), 0),
               float(random.uniform(-0.7, 0.7)), size * float(random.uniform(0.45, 0.65)), size * 0.16f, 5);
}

// A sea fan: a flat lattice of fine branches spreading from one stalk.
void fan(QPainter& p, ArtRandom& random, QPointF at, float angle, float length, float width, int depth,
         const QColor& colour) {
    const QPointF end = at + QPointF(std::sin(angle) * length, -std::cos(angle) * length);
    fillWrapped(p, segment(at, end, width), colour);
    // Every level forks into two, so depth 8 draws 2^9 - 1 = 511 segments.
    if (depth == 0) return;
    for (float side : {-1.0f, 1.0f}) {
        // The clamp keeps each twig within 1.2 rad of upright, and the 0.9 floor keeps the finest
        // twigs from vanishing.
        const float next = std::clamp(angle + side * float(random.uniform(0.15, 0.45)), -1.2f, 1.2f);
        fan(p, random, end, next, length * float(random.uniform(0.75, 0.92)), std::max(0.9f, width * 0.78f),
            depth - 1, colour);
    }
}

void paintSeaFan(QPainter& p, ArtRandom& random, QPointF base, float size, Colour colour, float haze) {
    // The colour is worked out once at the base and drawn at alpha 215, so the reef behind shows
    // through the lattice.
    const QColor c = toQColor(underwater(colour, haze, float(base.x()), float(base.y())), 215);
    fan(p, random, base, 0, size * 0.22f, size * 0.035f, 8, c);
}

// A brain coral dome with winding grooves, lit from above.
void paintBrainCoral(QImage& layer, QPointF base, float rx, float ry, Colour colour, float haze, std::uint32_t seed) {
    // The noise is built with the same width that wraps x, so the grooves join up across the wrap.
    const PeriodicNoise maze(seed, width);
    // The rows run from the dome's top to 4 px below base; the test below drops whatever lies
    // outside the half-ellipse.
    for (int y = int(base.y() - ry); y <= int(base.y() + 4); ++y)
        for (int x = int(base.x() - rx); x <= int(base.x() + rx); ++x) {
            // u and v are normalised to the radii, with v growing upward; r2 <= 1 is inside the
            // ellipse.
            const float u = (float(x) - float(base.x())) / rx, v = (float(base.y()) - float(y)) / ry;
            const float r2 = u * u + v * v;
            if (r2 > 1 || v < -0.05f) continue;
            const float up = std::sqrt(std::max(0.0f, 1 - r2));  // the dome's normal, towards the viewer
            // Brighter towards the top (v) and where the dome faces the viewer (up).
            const float light = 0.55f + 0.35f * v + 0.2f * up;
            // Winding ridges: bands of a slowly varying field, each lit on
            // its upper side.
            const float field = maze.fbm(float(x), float(y) * 4 / 3, 40, 2) * 13.0f;
            // ridge is near 0 where sin(field) crosses zero, which makes the dark grooves between
            // bands.
            const float ridge = smoothstep(0.0f, 0.45f, std::fabs(std::sin(field)));
            const float slope = std::cos(field) * (std::sin(field) > 0 ? 1.0f : -1.0f);
            const float relief = 0.5f + 0.45f * ridge + 0.1f * slope * ridge;
            const Colour c = underwater(colour * (light * relief), haze, float(x), float(y));
            // The rim fades out as r2 goes from 0.96 to 1, so the dome's outline is soft.
            const float edge = smoothstep(1.0f, 0.96f, r2);
            const int a = int(255 * edge);
            // Colour is scaled by the same edge factor as alpha and never exceeds it.
            auto channel = [&](float f) { return std::clamp(int(f * 255 * edge), 0, a); };
            // Wraps x into 0 to width - 1, negative values included: x = -3 becomes width - 3.
            const int wx = (x % width + width) % width;
            // The pixel is replaced, not blended, so a dome covers anything painted earlier at
            // that spot.
            if (y < 0 || y >= layer.height()) continue;
            reinterpret_cast<QRgb*>(layer.scanLine(y))[wx] = qRgba(channel(c.r), channel(c.g), channel(c.b), a);
        }
}

// A cluster of upright tube sponges, each shaded round with a dark mouth.
void paintTubeSponges(QPainter& p, ArtRandom& random, QPointF base, float size, Colour colour, float haze) {
    const int tubes = 4;
    for (int i = 0; i < tubes; ++i) {
        const float w = size * float(random.uniform(0.16, 0.24));
        const float h = size * float(random.uniform(0.5, 1.0));
        // Four tubes at offsets -1.5 to 1.5 times 0.22 size, that is from -0.33 to +0.33 size
        // about base.
        const float x = float(base.x()) + size * (float(i) - 1.5f) * 0.22f;
        const float lean = float(random.uniform(-0.15, 0.15));
        p.save();
        p.translate(x, base.y());
        // rotate takes degrees; 57.3 converts the radian lean.
        p.rotate(lean * 57.3);
        // Dark at both edges and brightest at 0.4, so the tube looks round and lit from the left.
        QLinearGradient round(-w / 2, 0, w / 2, 0);
        round.setColorAt(0, toQColor(underwater(colour * 0.5f, haze, x, float(base.y()))));
        round.setColorAt(0.4, toQColor(underwater(colour * 1.1f, haze, x, float(base.y()))));
        round.setColorAt(1, toQColor(underwater(colour * 0.45f, haze, x, float(base.y()))));
        QPainterPath tube;
        // h + 4 sinks the foot slightly below base, so no gap shows at the ground.
        tube.addRoundedRect(QRectF(-w / 2, -h, w, h + 4), w * 0.3, w * 0.3);
        p.fillPath(tube, round);
        QPainterPath mouth;
        mouth.addEllipse(QPointF(0, -h + w * 0.14), w * 0.42, w * 0.14);
        p.fillPath(mouth, toQColor(underwater(colour * 0.22f, haze, x, float(base.y()))));
        p.restore();
    }
}

// Soft tentacles fanning out from a rock.
void paintAnemone(QPainter& p, ArtRandom& random, QPointF base, float size, Colour colour) {
    // 34 tentacles, each with no haze applied.
    for (int i = 0; i < 34; ++i) {
        const float angle = float(random.uniform(-1.3, 1.3));
        const float length = size * float(random.uniform(0.6, 1.0));
        QPainterPath tentacle;
        tentacle.moveTo(base);
        const QPointF end = base + QPointF(std::sin(angle) * length, -std::cos(angle) * length);
        // The control point uses 0.6 of the angle and 0.7 of the length upward, so each tentacle
        // rises before bending out to its tip.
        const QPointF bendTo = base + QPointF(std::sin(angle * 0.6f) * length * 0.6f, -length * 0.7f);
        tentacle.quadTo(bendTo, end);
        QPainterPathStroker stroker;
        stroker.setWidth(size * 0.07);
        stroker.setCapStyle(Qt::RoundCap);
        const QPainterPath body = stroker.createStroke(tentacle);
        const float shade = float(random.uniform(0.75, 1.1));
        QLinearGradient fill(base, end);
        fill.setColorAt(0, toQColor(colour * (0.55f * shade)));
        fill.setColorAt(1, toQColor((colour + rgb(40, 40, 40)) * shade));
        fillWrapped(p, body, fill);
    }
}

void paintSeaStar(QPainter& p, QPointF centre, float radius, float turn, Colour colour) {
    QPainterPath star;
    // Eleven points alternate between the outer radius (even i) and 0.42 of it (odd i); i = 10
    // comes back to the first point's angle, closing the star.
    for (int i = 0; i <= 10; ++i) {
        const float a = turn + float(i) * 3.14159265f / 5;
        const float r = i % 2 == 0 ? radius : radius * 0.42f;
        // Height is scaled by 0.55, flattening the star as if it lay on the sand.
        const QPointF point = centre + QPointF(std::sin(a) * r, -std::cos(a) * r * 0.55f);
        if (i == 0) star.moveTo(point);
        else star.lineTo(point);
    }
    QRadialGradient fill(centre, radius);
    fill.setColorAt(0, toQColor(colour * 1.15f));
    fill.setColorAt(1, toQColor(colour * 0.7f));
    QPainterPathStroker soft;
    soft.setWidth(radius * 0.18);
    soft.setJoinStyle(Qt::RoundJoin);
    // Joining a round-joined stroke 0.18 of the radius wide softens the points.
    fillWrapped(p, star.united(soft.createStroke(star)), fill);
}

}  // namespace

void paintCorals(Canvas& canvas) {
    QImage layer = canvas.newLayer();
    // A fixed seed gives the same artwork each build; every call draws from it, so reordering the
    // calls changes every later shape.
    ArtRandom random(333);
    {
        // The painter must end with this block before paintBrainCoral writes scan lines directly
        // into the same layer.
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Far away, in the haze.
        paintSeaFan(p, random, {framed(1010), 778}, 170, rgb(170, 60, 110), 0.55f);
        paintSeaFan(p, random, {framed(1760), 786}, 120, rgb(220, 150, 60), 0.5f);
        paintBranchingCoral(p, random, {framed(880), 772}, 55, rgb(220, 200, 110), 0.55f);
        // On the left outcrop.
        paintBranchingCoral(p, random, {framed(300), 736}, 120, rgb(246, 128, 84), 0.05f);
        paintBranchingCoral(p, random, {framed(450), 772}, 80, rgb(170, 98, 206), 0.05f);
        paintTubeSponges(p, random, {framed(600), 808}, 120, rgb(150, 80, 170), 0.05f);
        // On the right outcrop.
        paintBranchingCoral(p, random, {framed(1395), 760}, 110, rgb(236, 120, 160), 0.06f);
        paintBranchingCoral(p, random, {framed(1530), 778}, 80, rgb(236, 200, 86), 0.06f);
        paintAnemone(p, random, {framed(1650), 826}, 70, rgb(236, 150, 190));
        // On the sand.
        paintSeaStar(p, {framed(1000), 962}, 24, 0.3f, rgb(230, 110, 60));
        paintSeaStar(p, {framed(1236), 1002}, 16, 1.1f, rgb(200, 70, 90));
        paintTubeSponges(p, random, {framed(1300), 900}, 60, rgb(230, 160, 70), 0.1f);
    }
    // The brain corals go in after the painted parts and overwrite whatever those left at their
    // pixels.
    paintBrainCoral(layer, {framed(790), 872}, 92, 64, rgb(196, 178, 112), 0.08f, 71);
    paintBrainCoral(layer, {framed(1176), 910}, 48, 32, rgb(150, 190, 120), 0.1f, 72);
    // The whole layer is textured once and then laid onto the canvas in a single step.
    textureLayer(layer, 6.0f, 0.22f, 0.45f, 25);
    canvas.over(layer);
}

}  // namespace background
