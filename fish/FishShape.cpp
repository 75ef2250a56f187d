#include "fish/FishShape.h"

#include "fish/FishSkinLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace fish_shape {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBodyLength = tailRootX - snoutX;

struct Knot {
    float u, value;  // u: 0 at the snout, 1 at the tail root
};

// A smooth curve through the knots that never overshoots them (monotone
// cubic Hermite), so that an outline cannot grow a bump between two knots.
template <std::size_t N>
float smoothCurve(const std::array<Knot, N>& knots, float u) {
    u = std::clamp(u, knots.front().u, knots.back().u);
    std::size_t i = 0;
    while (i + 2 < N && u > knots[i + 1].u) ++i;
    auto secant = [&](std::size_t j) {
        return (knots[j + 1].value - knots[j].value) / (knots[j + 1].u - knots[j].u);
    };
    auto tangent = [&](std::size_t j) {
        if (j == 0) return secant(0);
        if (j == N - 1) return secant(N - 2);
        const float a = secant(j - 1), b = secant(j);
        return a * b <= 0 ? 0.0f : 2 * a * b / (a + b);
    };
    const float h = knots[i + 1].u - knots[i].u;
    const float s = (u - knots[i].u) / h;
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * knots[i].value + (s3 - 2 * s2 + s) * h * tangent(i) +
           (-2 * s3 + 3 * s2) * knots[i + 1].value + (s3 - s2) * h * tangent(i + 1);
}

// The outline: a high back that peaks a little behind the eye, a rounded
// belly, and a short, narrow tail stalk.
constexpr std::array<Knot, 11> kBack{{{0.00f, 0.030f},
                                      {0.05f, 0.062f},
                                      {0.12f, 0.112f},
                                      {0.22f, 0.172f},
                                      {0.34f, 0.217f},
                                      {0.45f, 0.231f},
                                      {0.56f, 0.222f},
                                      {0.68f, 0.185f},
                                      {0.80f, 0.130f},
                                      {0.90f, 0.090f},
                                      {1.00f, 0.066f}}};
constexpr std::array<Knot, 11> kBelly{{{0.00f, -0.022f},
                                       {0.05f, -0.048f},
                                       {0.12f, -0.078f},
                                       {0.22f, -0.103f},
                                       {0.34f, -0.118f},
                                       {0.45f, -0.120f},
                                       {0.58f, -0.110f},
                                       {0.72f, -0.082f},
                                       {0.84f, -0.045f},
                                       {0.93f, -0.022f},
                                       {1.00f, -0.012f}}};
// Widest over the gill covers; thin as a leaf at the tail root.
constexpr std::array<Knot, 9> kHalfWidth{{{0.00f, 0.018f},
                                          {0.06f, 0.038f},
                                          {0.14f, 0.058f},
                                          {0.24f, 0.066f},
                                          {0.36f, 0.062f},
                                          {0.50f, 0.052f},
                                          {0.66f, 0.038f},
                                          {0.82f, 0.022f},
                                          {1.00f, 0.008f}}};

float along(float x) { return (x - snoutX) / kBodyLength; }

float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Where a blunt head fills out: from just behind the lips to the eye,
// fading out before the back's peak.
float foreheadBump(float u) {
    return smoothstep(0.0f, 0.07f, u) * (1 - smoothstep(0.1f, 0.45f, u));
}

struct Vec {
    float x, y, z;
    Vec operator+(Vec o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec operator*(float k) const { return {x * k, y * k, z * k}; }
};

Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec normalised(Vec v) {
    const float length = std::sqrt(dot(v, v));
    return length > 0 ? v * (1 / length) : Vec{0, -1, 0};
}
Vec lerp(Vec a, Vec b, float k) { return a + (b - a) * k; }

// Unit normal of a surface P(u, v) at (u, v), turned to face `outward`.
template <typename Surface>
Vec surfaceNormal(Surface&& surface, float u, float v, Vec outward) {
    const float e = 1e-3f;
    const Vec du = surface(u + e, v) - surface(u - e, v);
    const Vec dv = surface(u, v + e) - surface(u, v - e);
    Vec n = normalised(cross(du, dv));
    return dot(n, outward) < 0 ? n * -1 : n;
}

// Unit normal of a flat fin through three of its points, facing the stored
// side (y < 0).
Vec sheetNormal(Vec a, Vec b, Vec c) {
    Vec n = normalised(cross(b - a, c - a));
    if (n.y > 0 || (n.y == 0 && n.z < 0)) n = n * -1;
    return n;
}

template <int R, int C>
void put(MeshPart<R, C>& part, int row, int column, Vec p, Vec n, float s, float t) {
    float* position = part.position[row][column];
    position[0] = p.x, position[1] = p.y, position[2] = p.z;
    float* normal = part.normal[row][column];
    normal[0] = n.x, normal[1] = n.y, normal[2] = n.z;
    part.texCoord[row][column][0] = s;
    part.texCoord[row][column][1] = t;
}

// A point of the body surface; theta runs from the back (0) round the
// stored side to the belly (pi).
template <typename Shape>
Vec bodySurface(const Shape& shape, float x, float theta) {
    const float back = shape.backZ(x), belly = shape.bellyZ(x);
    return {x, -shape.halfWidth(x) * std::sin(theta),
            (back + belly) / 2 + (back - belly) / 2 * std::cos(theta)};
}

// The shared shape, as an outline.
struct SharedShape {
    float backZ(float x) const { return fish_shape::backZ(x); }
    float bellyZ(float x) const { return fish_shape::bellyZ(x); }
    float halfWidth(float x) const { return fish_shape::halfWidth(x); }
};

Vec sideOutward(float theta) { return {0, -std::sin(theta), std::cos(theta)}; }

// Every species' body takes its skin where the shared body would: the
// painting is stretched over the species' own outline.
void buildBody(MeshTables& mesh, const Outline& outline) {
    const auto surface = [&](float x, float theta) { return bodySurface(outline, x, theta); };
    for (int j = 0; j < fish_mesh::bodyLines; ++j) {
        const float theta = kPi * float(j) / (fish_mesh::bodyLines - 1);
        for (int k = 0; k < fish_mesh::bodyPoints; ++k) {
            const float x = bodyPointX(k);
            const Vec p = surface(x, theta);
            const Vec n = surfaceNormal(surface, x, theta, sideOutward(theta));
            float s, t;
            fish_skin::bodyTexCoord(x, bodySurface(SharedShape{}, x, theta).z, s, t);
            put(mesh.body, j, k, p, n, s, t);
        }
    }
}

// The jaws: two half-shells round the mouth, from the snout's cross-section
// at the hinge to a thin lip at the tip. The corner lines of both meet at
// mouthZ, so the closed mouth is one seam.
constexpr float kHingeX = -0.44f;

template <typename Shape>
struct Jaws {
    const Shape& shape;
    float tipX;

    float x(float a) const { return kHingeX + (tipX - kHingeX) * a; }
    float halfWidth(float a) const { return (shape.halfWidth(snoutX) + 0.002f) * (1 - 0.6f * a); }
    // a from the hinge (0) to the lips (1), phi from the top (or chin)
    // midline round to the corner of the mouth.
    Vec upper(float a, float phi) const {
        const float height = (shape.backZ(snoutX) - mouthZ + 0.003f) * (1 - 0.75f * a);
        return {x(a), -halfWidth(a) * std::sin(phi), mouthZ + height * std::cos(phi)};
    }
    Vec lower(float a, float phi) const {
        const float height = (mouthZ - shape.bellyZ(snoutX) + 0.003f) * (1 - 0.7f * a);
        return {x(a), -halfWidth(a) * std::sin(phi), mouthZ + height * std::cos(phi)};
    }
};

// Positions from the species' jaws, skin from the shared ones.
template <int R, int C, typename Surface, typename SharedSurface>
void buildJaw(MeshPart<R, C>& jaw, Surface&& surface, SharedSurface&& shared, float phiFirst,
              float phiLast) {
    for (int l = 0; l < R; ++l) {
        const float phi = phiFirst + (phiLast - phiFirst) * float(l) / (R - 1);
        for (int p = 0; p < C; ++p) {
            const float a = float(p) / (C - 1);
            const Vec v = surface(a, phi);
            const Vec n = surfaceNormal(surface, a, phi, sideOutward(phi));
            const Vec skin = shared(a, phi);
            float s, t;
            fish_skin::bodyTexCoord(skin.x, skin.z, s, t);
            put(jaw, l, p, v, n, s, t);
        }
    }
}

void buildJaws(MeshTables& mesh, const Outline& outline) {
    const Jaws<Outline> jaws{outline, outline.profile().mouthTipX};
    const SharedShape sharedShape;
    const Jaws<SharedShape> shared{sharedShape, mouthTipX};
    buildJaw(
        mesh.lowerJaw, [&](float a, float phi) { return jaws.lower(a, phi); },
        [&](float a, float phi) { return shared.lower(a, phi); }, kPi, kPi / 2);
    buildJaw(
        mesh.upperJaw, [&](float a, float phi) { return jaws.upper(a, phi); },
        [&](float a, float phi) { return shared.upper(a, phi); }, 0, kPi / 2);
}

// Dorsal and anal fins: the root row lies on the outline, and the drawing
// sinks the whole fin 0.02 into the body, so the edge row carries that
// 0.02 on top of the fin's visible height.
struct FinColumn {
    float rootX, height, sweep;
};

constexpr float kFinSink = 0.02f;

// Low at the front, highest and swept back over the tail stalk.
constexpr FinColumn kDorsal[13] = {
    {-0.200f, 0.0067f, 0.000f}, {-0.150f, 0.046f, 0.030f}, {-0.100f, 0.060f, 0.040f},
    {-0.050f, 0.066f, 0.045f},  {0.000f, 0.069f, 0.050f},  {0.050f, 0.072f, 0.055f},
    {0.100f, 0.077f, 0.060f},   {0.150f, 0.082f, 0.065f},  {0.190f, 0.086f, 0.072f},
    {0.215f, 0.090f, 0.085f},   {0.232f, 0.094f, 0.098f},  {0.244f, 0.092f, 0.110f},
    {0.252f, 0.082f, 0.122f}};

// A streamer grows from the front columns, longest on the third, and
// trails back over the fin.
constexpr float kStreamer[13] = {0,     0.5f,  1,     0.72f, 0.5f, 0.34f, 0.22f,
                                 0.14f, 0.08f, 0.04f, 0.02f, 0,    0};
constexpr float kStreamerHeight = 0.2f, kStreamerSweep = 0.42f;

// Starts just behind the vent and ends under the tail stalk, clear of the
// tail fin.
constexpr FinColumn kAnal[9] = {{0.000f, 0.010f, 0.010f}, {0.045f, 0.058f, 0.030f},
                                {0.090f, 0.080f, 0.045f}, {0.135f, 0.088f, 0.055f},
                                {0.175f, 0.090f, 0.060f}, {0.205f, 0.085f, 0.062f},
                                {0.225f, 0.075f, 0.062f}, {0.240f, 0.062f, 0.058f},
                                {0.250f, 0.045f, 0.050f}};

void buildDorsalFin(MeshTables& mesh, const Outline& outline) {
    const SpeciesProfile& profile = outline.profile();
    auto& fin = mesh.dorsalFin;
    for (int c = 0; c < 13; ++c) {
        const FinColumn& column = kDorsal[c];
        const float a = float(c) / 12;
        const float height = column.height * profile.dorsalHeight +
                             kStreamerHeight * profile.streamer * kStreamer[c];
        const float sweep =
            column.sweep * profile.dorsalSweep + kStreamerSweep * profile.streamer * kStreamer[c];
        const float back = outline.backZ(column.rootX);
        const Vec root{column.rootX, 0, back};
        const Vec edge{column.rootX + sweep, 0, back + kFinSink + height};
        const Vec n{0, -1, 0};
        float s, t;
        fish_skin::finTexCoord(fish_skin::dorsalFin, a, 0, s, t);
        put(fin, 0, c, root, n, s, t);
        fish_skin::finTexCoord(fish_skin::dorsalFin, a, 1, s, t);
        put(fin, 1, c, edge, n, s, t);
    }
}

void buildAnalFin(MeshTables& mesh, const Outline& outline) {
    const SpeciesProfile& profile = outline.profile();
    auto& fin = mesh.analFin;
    for (int c = 0; c < 9; ++c) {
        const FinColumn& column = kAnal[c];
        const float a = float(c) / 8;
        const float belly = outline.bellyZ(column.rootX);
        const Vec root{column.rootX, 0, belly};
        const Vec edge{column.rootX + column.sweep * profile.analSweep, 0,
                       belly - kFinSink - column.height * profile.analHeight};
        const Vec n{0, -1, 0};
        float s, t;
        fish_skin::finTexCoord(fish_skin::analFin, a, 0, s, t);
        put(fin, 0, c, root, n, s, t);
        fish_skin::finTexCoord(fish_skin::analFin, a, 1, s, t);
        put(fin, 1, c, edge, n, s, t);
    }
}

// The pectoral fin: a rounded paddle on the flank behind the gill cover,
// standing a little off the body.
void buildPectoralFin(MeshTables& mesh, const Outline& outline) {
    const float reach = outline.profile().pectoralLength;
    const Vec rootTop{-0.228f, 0, 0.012f}, rootBottom{-0.208f, 0, -0.040f};
    auto rootPoint = [&](float a) {
        Vec p = lerp(rootTop, rootBottom, a);
        p.z = outline.fromShared(p.x, p.z);
        p.y = -(outline.surfaceHalfWidth(p.x, p.z) - 0.003f);
        return p;
    };
    auto edgePoint = [&](float a) {
        const Vec root = rootPoint(a);
        const float angle = (14 - 62 * a) * kPi / 180;  // rays fan from back-up to back-down
        const float length =
            reach * (0.075f + 0.06f * std::pow(std::max(std::sin(kPi * a), 0.0f), 0.6f));
        return Vec{root.x + length * std::cos(angle), root.y - 0.045f - 0.012f * std::sin(kPi * a),
                   root.z + length * std::sin(angle)};
    };
    const Vec n = sheetNormal(rootPoint(0), rootPoint(1), edgePoint(0.5f));
    for (int i = 0; i < 7; ++i) {
        const float a = float(i) / 6;
        float s, t;
        fish_skin::finTexCoord(fish_skin::pectoralFin, a, 0, s, t);
        put(mesh.pectoralRoot, 0, i, rootPoint(a), n, s, t);
    }
    for (int k = 0; k < 21; ++k) {
        const float a = float(k) / 20;
        float s, t;
        fish_skin::finTexCoord(fish_skin::pectoralFin, a, 1, s, t);
        put(mesh.pectoralEdge, 0, k, edgePoint(a), n, s, t);
    }
}

// The pelvic fins: narrow pointed fins hanging from the throat, their tips
// splayed a little to the side.
void buildPelvicFin(MeshTables& mesh, const Outline& outline) {
    const float reach = outline.profile().pelvicLength;
    const Vec leadBase{-0.210f, 0, outline.bellyZ(-0.210f) + 0.006f};
    const Vec trailBase{-0.125f, 0, outline.bellyZ(-0.125f) + 0.006f};
    // The shared fins' tips, as far from their bases as the profile says.
    const Vec leadTip =
        leadBase + (Vec{0.030f, 0, -0.222f} - Vec{-0.210f, 0, bellyZ(-0.210f) + 0.006f}) * reach;
    const Vec trailTip =
        trailBase + (Vec{0.036f, 0, -0.212f} - Vec{-0.125f, 0, bellyZ(-0.125f) + 0.006f}) * reach;
    for (int c = 0; c < 8; ++c) {
        const float b = float(c) / 7;
        const float side = -(0.012f + 0.022f * b);
        Vec lead = lerp(leadBase, leadTip, b), trail = lerp(trailBase, trailTip, b);
        lead.y = trail.y = side;
        const Vec n = sheetNormal(leadBase, trailBase, leadTip);
        float s, t;
        fish_skin::finTexCoord(fish_skin::pelvicFin, b, 0, s, t);
        put(mesh.pelvicFin, 0, c, lead, n, s, t);
        fish_skin::finTexCoord(fish_skin::pelvicFin, b, 1, s, t);
        put(mesh.pelvicFin, 1, c, trail, n, s, t);
    }
}

// The tail fin: a fan whose edge is hollowed (forked) or rounded by the
// profile, its lobes hanging for a veil.
void buildTailFin(MeshTables& mesh, const Outline& outline) {
    const SpeciesProfile& profile = outline.profile();
    const float rootX = tailRootX - 0.008f;
    const float top = outline.backZ(rootX) - 0.004f, bottom = outline.bellyZ(rootX) + 0.004f;
    const Vec n{0, -1, 0};
    for (int i = 0; i < 9; ++i) {
        const float a = float(i) / 8;
        float s, t;
        fish_skin::finTexCoord(fish_skin::tailFin, a, 0, s, t);
        put(mesh.tailRoot, 0, i, Vec{rootX, 0, top + (bottom - top) * a}, n, s, t);
    }
    const float centre = (top + bottom) / 2, halfSpan = 0.150f * profile.tailSpan;
    const float middleX = tailRootX + 0.122f * profile.tailLength;
    for (int k = 0; k < 27; ++k) {
        const float a = float(k) / 26;
        const float spread = 2 * a - 1;
        const Vec edge{middleX + profile.tailFork * spread * spread, 0,
                       centre - halfSpan * spread - profile.tailDroop * spread * spread};
        float s, t;
        fish_skin::finTexCoord(fish_skin::tailFin, a, 1, s, t);
        put(mesh.tailEdge, 0, k, edge, n, s, t);
    }
}

// The eye: a low dome on the side of the head, in three rings, as high
// between belly and back as on the shared body; a little smaller on a
// slender head.
void buildEye(MeshTables& mesh, const Outline& outline) {
    const float depth = outline.backZ(eyeX) - outline.bellyZ(eyeX);
    const float radius = eyeRadius * std::clamp(depth / (backZ(eyeX) - bellyZ(eyeX)), 0.75f, 1.0f);
    const float centreZ = outline.fromShared(eyeX, eyeZ);
    constexpr float rings[3] = {0, 0.6f, 1};
    for (int r = 0; r < 3; ++r) {
        const float rho = rings[r];
        const float bulge = 0.0015f + 0.011f * (1 - rho * rho);
        for (int i = 0; i < 9; ++i) {
            const float phi = 2 * kPi * float(i % 8) / 8;
            const float x = eyeX + rho * radius * std::cos(phi);
            const float z = centreZ + rho * radius * std::sin(phi);
            const Vec p{x, -(outline.surfaceHalfWidth(x, z) + bulge), z};
            const Vec n = normalised({0.9f * rho * std::cos(phi), -1, 0.9f * rho * std::sin(phi)});
            put(mesh.eye, r, i, p, n, fish_skin::eyeS + rho * fish_skin::eyeRadius * std::cos(phi),
                fish_skin::eyeT + rho * fish_skin::eyeRadius * std::sin(phi));
        }
    }
}

}  // namespace

float bodyPointX(int k) { return snoutX + kBodyLength * float(k) / (fish_mesh::bodyPoints - 1); }

float backZ(float x) { return smoothCurve(kBack, along(x)); }
float bellyZ(float x) { return smoothCurve(kBelly, along(x)); }
float halfWidth(float x) { return smoothCurve(kHalfWidth, along(x)); }

float surfaceHalfWidth(float x, float z) {
    const float back = backZ(x), belly = bellyZ(x);
    const float c = (z - (back + belly) / 2) / ((back - belly) / 2);
    return c >= 1 || c <= -1 ? 0 : halfWidth(x) * std::sqrt(1 - c * c);
}

namespace {

struct Span {
    float back, belly;
};

// The species' outline at x: the shared one scaled, its head filled out or
// drawn into a snout, its tail stalk deepened or thinned.
Span outlineAt(const SpeciesProfile& profile, float x) {
    const float u = std::clamp(along(x), 0.0f, 1.0f);
    const float bump = foreheadBump(u) * profile.forehead;
    Span span{backZ(x) * profile.back + 0.07f * bump, bellyZ(x) * profile.belly - 0.035f * bump};
    const float snout = 1 - 0.75f * profile.snout * (1 - smoothstep(0.0f, 0.3f, u));
    span.back = mouthZ + (span.back - mouthZ) * snout;
    span.belly = mouthZ + (span.belly - mouthZ) * snout;
    const float centre = (span.back + span.belly) / 2;
    const float stalk = 1 + (profile.stalk - 1) * smoothstep(0.7f, 1.0f, u);
    return {centre + (span.back - centre) * stalk, centre + (span.belly - centre) * stalk};
}

}  // namespace

float Outline::backZ(float x) const { return outlineAt(profile_, x).back; }
float Outline::bellyZ(float x) const { return outlineAt(profile_, x).belly; }

// A slender fish is thinner too; a deep one no thicker than the shared one.
float Outline::halfWidth(float x) const {
    return fish_shape::halfWidth(x) * std::min(1.0f, 0.45f + 0.55f * profile_.back);
}

float Outline::surfaceHalfWidth(float x, float z) const {
    const float back = backZ(x), belly = bellyZ(x);
    const float c = (z - (back + belly) / 2) / ((back - belly) / 2);
    return c >= 1 || c <= -1 ? 0 : halfWidth(x) * std::sqrt(1 - c * c);
}

float Outline::fromShared(float x, float z) const {
    const float v = (z - fish_shape::bellyZ(x)) / (fish_shape::backZ(x) - fish_shape::bellyZ(x));
    const float belly = bellyZ(x);
    return belly + v * (backZ(x) - belly);
}

void buildMesh(MeshTables& mesh, const SpeciesProfile& profile) {
    const Outline outline(profile);
    buildBody(mesh, outline);
    buildJaws(mesh, outline);
    buildDorsalFin(mesh, outline);
    buildPectoralFin(mesh, outline);
    buildPelvicFin(mesh, outline);
    buildAnalFin(mesh, outline);
    buildTailFin(mesh, outline);
    buildEye(mesh, outline);
}

}  // namespace fish_shape
