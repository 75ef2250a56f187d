#include "fish/PickFrustum.h"

namespace {

// a times b, column-major, each entry summed in float from the left, as
// OpenGL multiplies its matrices.
void multiply(const float (&a)[16], const float (&b)[16], float (&product)[16]) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            product[column * 4 + row] = a[row] * b[column * 4] + a[4 + row] * b[column * 4 + 1] +
                                        a[8 + row] * b[column * 4 + 2] + a[12 + row] * b[column * 4 + 3];
}

// The clip planes, in clipping's order: right, left, top, bottom, near, far.
// A point is inside a plane when its distance, plane . (x, y, z, w), is not
// negative.
constexpr int kPlanes = 6;
constexpr float kPlane[kPlanes][4] = {{-1, 0, 0, 1}, {1, 0, 0, 1},  {0, -1, 0, 1},
                                      {0, 1, 0, 1},  {0, 0, 1, 1}, {0, 0, -1, 1}};

struct Homogeneous {
    float v[4];
};

float distance(const Homogeneous& p, int plane) {
    const float* n = kPlane[plane];
    return n[0] * p.v[0] + n[1] * p.v[1] + n[2] * p.v[2] + n[3] * p.v[3];
}

// A triangle clipped plane by plane gains at most one corner per plane.
constexpr int kMaxCorners = 3 + kPlanes;

// `corners` clipped to one plane into `out`; the corners left.
int clipToPlane(const Homogeneous* corners, int count, int plane, Homogeneous* out) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const Homogeneous& from = corners[i];
        const Homogeneous& to = corners[(i + 1) % count];
        const float dFrom = distance(from, plane), dTo = distance(to, plane);
        if (!(dFrom < 0)) out[kept++] = from;
        if ((dFrom < 0) != (dTo < 0)) {
            // Where the edge crosses the plane, found from its outer end.
            const Homogeneous& outer = dFrom < 0 ? from : to;
            const Homogeneous& inner = dFrom < 0 ? to : from;
            const float dOuter = dFrom < 0 ? dFrom : dTo, dInner = dFrom < 0 ? dTo : dFrom;
            const float t = dOuter / (dOuter - dInner);
            Homogeneous& crossing = out[kept++];
            for (int k = 0; k < 4; ++k) crossing.v[k] = outer.v[k] + t * (inner.v[k] - outer.v[k]);
        }
    }
    return kept;
}

}  // namespace

// The pick matrix is a translation and a scale in float, then the
// projection and the model-view multiplied on in float, as GL builds it.
PickFrustum::PickFrustum(const float (&projection)[16], const float (&modelview)[16],
                         const int (&viewport)[4], double x, double y, double size) {
    const float scaleX = float(viewport[2] / size), scaleY = float(viewport[3] / size);
    const float shiftX = float((viewport[2] - 2 * (x - viewport[0])) / size);
    const float shiftY = float((viewport[3] - 2 * (y - viewport[1])) / size);
    const float pick[16] = {scaleX, 0, 0, 0, 0, scaleY, 0, 0, 0, 0, 1, 0, shiftX, shiftY, 0, 1};
    float pickProjection[16];
    multiply(pick, projection, pickProjection);
    multiply(pickProjection, modelview, m_);
}

PickFrustum::ClipPoint PickFrustum::clip(float x, float y, float z) const {
    const float* m = m_;
    ClipPoint p{m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                m[2] * x + m[6] * y + m[10] * z + m[14], m[3] * x + m[7] * y + m[11] * z + m[15], 0};
    const Homogeneous h{{p.x, p.y, p.z, p.w}};
    for (int plane = 0; plane < kPlanes; ++plane)
        if (distance(h, plane) < 0) p.outside |= 1u << plane;
    return p;
}

// Inside every plane: hit; outside one plane with all three corners: not;
// else whatever is left of it, clipped to each plane it crosses, is hit
// when it still has three corners.
bool PickFrustum::survivesClipping(const ClipPoint& a, const ClipPoint& b, const ClipPoint& c) {
    const unsigned crossed = a.outside | b.outside | c.outside;
    if (crossed == 0) return true;
    if (a.outside & b.outside & c.outside) return false;
    Homogeneous buffers[2][kMaxCorners] = {
        {{{a.x, a.y, a.z, a.w}}, {{b.x, b.y, b.z, b.w}}, {{c.x, c.y, c.z, c.w}}}, {}};
    int count = 3, current = 0;
    for (int plane = 0; plane < kPlanes; ++plane) {
        if (!(crossed & (1u << plane))) continue;
        count = clipToPlane(buffers[current], count, plane, buffers[1 - current]);
        current = 1 - current;
        if (count < 3) return false;
    }
    return true;
}

bool PickFrustum::hitsTriangle(const Point& a, const Point& b, const Point& c) const {
    return survivesClipping(clip(a.x, a.y, a.z), clip(b.x, b.y, b.z), clip(c.x, c.y, c.z));
}

bool PickFrustum::hitsQuad(const Point& a, const Point& b, const Point& c, const Point& d) const {
    const ClipPoint pa = clip(a.x, a.y, a.z), pb = clip(b.x, b.y, b.z), pc = clip(c.x, c.y, c.z),
                    pd = clip(d.x, d.y, d.z);
    return survivesClipping(pa, pb, pd) || survivesClipping(pb, pc, pd);
}
