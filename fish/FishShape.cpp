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
Vec bodySurface(float x, float theta) {
    const float back = backZ(x), belly = bellyZ(x);
    return {x, -halfWidth(x) * std::sin(theta),
            (back + belly) / 2 + (back - belly) / 2 * std::cos(theta)};
}

Vec sideOutward(float theta) { return {0, -std::sin(theta), std::cos(theta)}; }

void buildBody(MeshTables& mesh) {
    for (int j = 0; j < fish_mesh::bodyLines; ++j) {
        const float theta = kPi * float(j) / (fish_mesh::bodyLines - 1);
        for (int k = 0; k < fish_mesh::bodyPoints; ++k) {
            const float x = bodyPointX(k);
            const Vec p = bodySurface(x, theta);
            const Vec n = surfaceNormal(bodySurface, x, theta, sideOutward(theta));
            float s, t;
            fish_skin::bodyTexCoord(p.x, p.z, s, t);
            put(mesh.body, j, k, p, n, s, t);
        }
    }
}

// The jaws: two half-shells round the mouth, from the snout's cross-section
// at the hinge to a thin lip at the tip. The corner lines of both meet at
// mouthZ, so the closed mouth is one seam.
constexpr float kHingeX = -0.44f;

float jawShare(float x) { return std::clamp((x - kHingeX) / (mouthTipX - kHingeX), 0.0f, 1.0f); }
float jawHalfWidth(float x) { return (halfWidth(snoutX) + 0.002f) * (1 - 0.6f * jawShare(x)); }

Vec upperJawSurface(float x, float phi) {
    const float height = (backZ(snoutX) - mouthZ + 0.003f) * (1 - 0.75f * jawShare(x));
    return {x, -jawHalfWidth(x) * std::sin(phi), mouthZ + height * std::cos(phi)};
}

Vec lowerJawSurface(float x, float phi) {
    const float height = (mouthZ - bellyZ(snoutX) + 0.003f) * (1 - 0.7f * jawShare(x));
    return {x, -jawHalfWidth(x) * std::sin(phi), mouthZ + height * std::cos(phi)};
}

template <int R, int C, typename Surface>
void buildJaw(MeshPart<R, C>& jaw, Surface&& surface, float phiFirst, float phiLast) {
    for (int l = 0; l < R; ++l) {
        const float phi = phiFirst + (phiLast - phiFirst) * float(l) / (R - 1);
        for (int p = 0; p < C; ++p) {
            const float x = kHingeX + (mouthTipX - kHingeX) * float(p) / (C - 1);
            const Vec v = surface(x, phi);
            const Vec n = surfaceNormal(surface, x, phi, sideOutward(phi));
            float s, t;
            fish_skin::bodyTexCoord(v.x, v.z, s, t);
            put(jaw, l, p, v, n, s, t);
        }
    }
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

// Starts just behind the vent and ends under the tail stalk, clear of the
// tail fin.
constexpr FinColumn kAnal[9] = {{0.000f, 0.010f, 0.010f}, {0.045f, 0.058f, 0.030f},
                                {0.090f, 0.080f, 0.045f}, {0.135f, 0.088f, 0.055f},
                                {0.175f, 0.090f, 0.060f}, {0.205f, 0.085f, 0.062f},
                                {0.225f, 0.075f, 0.062f}, {0.240f, 0.062f, 0.058f},
                                {0.250f, 0.045f, 0.050f}};

void buildDorsalFin(MeshTables& mesh) {
    auto& fin = mesh.dorsalFin;
    for (int c = 0; c < 13; ++c) {
        const FinColumn& column = kDorsal[c];
        const float a = float(c) / 12;
        const Vec root{column.rootX, 0, backZ(column.rootX)};
        const Vec edge{column.rootX + column.sweep, 0, backZ(column.rootX) + kFinSink + column.height};
        const Vec n{0, -1, 0};
        float s, t;
        fish_skin::finTexCoord(fish_skin::dorsalFin, a, 0, s, t);
        put(fin, 0, c, root, n, s, t);
        fish_skin::finTexCoord(fish_skin::dorsalFin, a, 1, s, t);
        put(fin, 1, c, edge, n, s, t);
    }
}

void buildAnalFin(MeshTables& mesh) {
    auto& fin = mesh.analFin;
    for (int c = 0; c < 9; ++c) {
        const FinColumn& column = kAnal[c];
        const float a = float(c) / 8;
        const Vec root{column.rootX, 0, bellyZ(column.rootX)};
        const Vec edge{column.rootX + column.sweep, 0,
                       bellyZ(column.rootX) - kFinSink - column.height};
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
void buildPectoralFin(MeshTables& mesh) {
    const Vec rootTop{-0.228f, 0, 0.012f}, rootBottom{-0.208f, 0, -0.040f};
    auto rootPoint = [&](float a) {
        Vec p = lerp(rootTop, rootBottom, a);
        p.y = -(surfaceHalfWidth(p.x, p.z) - 0.003f);
        return p;
    };
    auto edgePoint = [&](float a) {
        const Vec root = rootPoint(a);
        const float angle = (14 - 62 * a) * kPi / 180;  // rays fan from back-up to back-down
        const float length = 0.075f + 0.06f * std::pow(std::max(std::sin(kPi * a), 0.0f), 0.6f);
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
void buildPelvicFin(MeshTables& mesh) {
    const Vec leadBase{-0.210f, 0, bellyZ(-0.210f) + 0.006f};
    const Vec trailBase{-0.125f, 0, bellyZ(-0.125f) + 0.006f};
    const Vec leadTip{0.030f, 0, -0.222f}, trailTip{0.036f, 0, -0.212f};
    for (int c = 0; c < 8; ++c) {
        const float b = float(c) / 7;
        const float side = -(0.012f + 0.022f * b);
        Vec lead = lerp(leadBase, leadTip, b), trail = lerp(trailBase, trailTip, b);
        lead.y = trail.y = side;
        const Vec n = sheetNormal(lerp(leadBase, leadTip, 0), lerp(trailBase, trailTip, 0), leadTip);
        float s, t;
        fish_skin::finTexCoord(fish_skin::pelvicFin, b, 0, s, t);
        put(mesh.pelvicFin, 0, c, lead, n, s, t);
        fish_skin::finTexCoord(fish_skin::pelvicFin, b, 1, s, t);
        put(mesh.pelvicFin, 1, c, trail, n, s, t);
    }
}

// The tail fin: a broad fan with a gently hollowed edge.
void buildTailFin(MeshTables& mesh) {
    const float rootX = tailRootX - 0.008f;
    const float top = backZ(rootX) - 0.004f, bottom = bellyZ(rootX) + 0.004f;
    const Vec n{0, -1, 0};
    for (int i = 0; i < 9; ++i) {
        const float a = float(i) / 8;
        float s, t;
        fish_skin::finTexCoord(fish_skin::tailFin, a, 0, s, t);
        put(mesh.tailRoot, 0, i, Vec{rootX, 0, top + (bottom - top) * a}, n, s, t);
    }
    const float centre = 0.024f, halfSpan = 0.150f;
    for (int k = 0; k < 27; ++k) {
        const float a = float(k) / 26;
        const float spread = 2 * a - 1;
        const Vec edge{0.402f + 0.040f * spread * spread, 0, centre - halfSpan * spread};
        float s, t;
        fish_skin::finTexCoord(fish_skin::tailFin, a, 1, s, t);
        put(mesh.tailEdge, 0, k, edge, n, s, t);
    }
}

// The eye: a low dome on the side of the head, in three rings.
void buildEye(MeshTables& mesh) {
    constexpr float rings[3] = {0, 0.6f, 1};
    for (int r = 0; r < 3; ++r) {
        const float rho = rings[r];
        const float bulge = 0.0015f + 0.011f * (1 - rho * rho);
        for (int i = 0; i < 9; ++i) {
            const float phi = 2 * kPi * float(i % 8) / 8;
            const float x = eyeX + rho * eyeRadius * std::cos(phi);
            const float z = eyeZ + rho * eyeRadius * std::sin(phi);
            const Vec p{x, -(surfaceHalfWidth(x, z) + bulge), z};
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

void buildMesh(MeshTables& mesh) {
    buildBody(mesh);
    buildJaw(mesh.lowerJaw, lowerJawSurface, kPi, kPi / 2);
    buildJaw(mesh.upperJaw, upperJawSurface, 0, kPi / 2);
    buildDorsalFin(mesh);
    buildPectoralFin(mesh);
    buildPelvicFin(mesh);
    buildAnalFin(mesh);
    buildTailFin(mesh);
    buildEye(mesh);
}

}  // namespace fish_shape
