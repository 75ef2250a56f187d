#pragma once

// What a pick with OpenGL's selection mode looks into: the frame's
// projection behind a pick matrix that widens a square window of pixels
// around the mouse to the whole viewport, with the near and far planes
// kept. A primitive is hit when any part of it is left once it is clipped
// to this frustum, as selection mode counts a hit. Here that test runs on
// the CPU: selection mode keeps memory for every vertex drawn in it.
class PickFrustum {
public:
    struct Point {
        float x, y, z;
    };

    // `projection` and `modelview` column-major as OpenGL keeps them, and
    // `viewport` its x, y, width and height; the window, `size` pixels
    // square, is centred at (x, y) in window pixels from the bottom left.
    // Points tested are in the coordinates `modelview` takes.
    PickFrustum(const float (&projection)[16], const float (&modelview)[16], const int (&viewport)[4],
                double x, double y, double size);

    bool hitsTriangle(const Point& a, const Point& b, const Point& c) const;
    // A quad of GL_QUADS, split as OpenGL splits it: (a, b, d) and (b, c, d).
    bool hitsQuad(const Point& a, const Point& b, const Point& c, const Point& d) const;
    // A GL_QUAD_STRIP of `count` points. OpenGL splits the quad of points
    // 0, 1, 3, 2 into (2, 0, 3) and (0, 1, 3).
    template <typename Vertex>  // anything with x, y and z
    bool hitsQuadStrip(const Vertex* points, int count) const;

    // The transform to the pick's clip space, column-major.
    const float (&matrix() const)[16] { return m_; }

private:
    // A point in clip space, with one bit for each plane it lies outside.
    struct ClipPoint {
        float x, y, z, w;
        unsigned outside;
    };
    ClipPoint clip(float x, float y, float z) const;
    static bool survivesClipping(const ClipPoint& a, const ClipPoint& b, const ClipPoint& c);

    float m_[16];
};

template <typename Vertex>
bool PickFrustum::hitsQuadStrip(const Vertex* points, int count) const {
    if (count < 4) return false;
    ClipPoint p0 = clip(points[0].x, points[0].y, points[0].z);
    ClipPoint p1 = clip(points[1].x, points[1].y, points[1].z);
    for (int i = 2; i + 1 < count; i += 2) {
        const ClipPoint p2 = clip(points[i].x, points[i].y, points[i].z);
        const ClipPoint p3 = clip(points[i + 1].x, points[i + 1].y, points[i + 1].z);
        if (survivesClipping(p2, p0, p3) || survivesClipping(p0, p1, p3)) return true;
        p0 = p2;
        p1 = p3;
    }
    return false;
}
