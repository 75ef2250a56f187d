#include "scene/RippleSurface.h"

#include <GL/gl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

using ripple_tables::amplitudes;
using ripple_tables::RippleVector;
using ripple_tables::vectors;

constexpr int kLastPhase = ripple_tables::kPhases - 1;

// The strength of a ripple at its age: strong when young, and (never seen
// by a slot in use) growing again long after its life.
double strength(std::int32_t age) {
    const double fade = 1 - age * 0.00390625;
    return fade * fade * double(0.02f);
}

// One ripple's push on one texture coordinate, rounded back to single
// precision; both steps use this so that they round alike.
float pushed(float coordinate, int sign, double strength, double direction, double amplitude) {
    return float(coordinate + sign * strength * direction * amplitude);
}

}  // namespace

void RippleSurface::resize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    diagonal_ = std::int32_t(std::sqrt(double(width) * width + double(height) * height));
    for (int k = 0; k < kSlots; ++k) {
        cx_[k] = cy_[k] = 0;
        life_[k] = 0;
        age_[k] = diagonal_ + 256;
    }
    for (int i = 0; i < kGrid; ++i) {
        for (int j = 0; j < kGrid; ++j) {
            Vertex& v = grid_[i][j];
            v.x = 2.0f * i / 31 - 1;
            v.y = 2.0f * j / 31 - 1;
            v.s = v.s0 = float(i) / 31;
            v.t = v.t0 = float(j) / 31;
        }
    }
}

// How far a ripple from (gx, gy) must run to leave the farthest corner,
// in steps of the window's width, plus a margin.
std::int32_t RippleSurface::reach(std::int32_t gx, std::int32_t gy) const {
    float farthest = 0;
    for (const auto& [x, y] : {std::pair{0, 0}, {32, 0}, {32, 32}, {0, 32}}) {
        const int dx = gx - x, dy = gy - y;
        farthest = std::max(farthest, std::sqrt(float(dx * dx + dy * dy)));
    }
    return std::int32_t(width_ * (double(farthest) * 0.03125) + 42);
}

void RippleSurface::drop(int x, int y) {
    int k = 0;
    while (k < kSlots && age_[k] < life_[k]) ++k;
    if (k == kSlots) return;
    // Held to the grid before truncating, so a far-off position cannot overflow.
    cx_[k] = std::int32_t(std::clamp(double(x) / width_ * 32, 0.0, 31.0));
    cy_[k] = std::int32_t(std::clamp(double(y) / height_ * 32, 0.0, 31.0));
    age_[k] = 4;
    life_[k] = reach(cx_[k], cy_[k]) / 5;
}

// Free slots keep ageing too; the age stops at the largest integer rather
// than overflowing after a year and a half of frames.
void RippleSurface::ageSlots() {
    for (std::int32_t& age : age_)
        if (age < INT_MAX) ++age;
}

void RippleSurface::restAll() {
    for (auto& row : grid_) {
        for (Vertex& v : row) {
            v.s = v.s0;
            v.t = v.t0;
        }
    }
}

void RippleSurface::stepEveryVertexAndSlot() {
    ageSlots();
    const auto& table = vectors();
    const auto& amplitude = amplitudes();
    for (int i = 0; i < kGrid; ++i) {
        for (int j = 0; j < kGrid; ++j) {
            Vertex& v = grid_[i][j];
            v.s = v.s0;
            v.t = v.t0;
            for (int k = 0; k < kSlots; ++k) {
                const int di = i - cx_[k], dj = j - cy_[k];
                const int si = di < 0 ? -1 : 1, sj = dj < 0 ? -1 : 1;
                const RippleVector& r = table[std::abs(di)][std::abs(dj)];
                const int n = std::clamp(age_[k] - r.r, 0, kLastPhase);
                const double a = strength(age_[k]);
                v.s = pushed(v.s, si, a, r.dx, amplitude[n]);
                v.t = pushed(v.t, sj, a, r.dy, amplitude[n]);
            }
        }
    }
}

// The same sums, slot by slot over only the vertices a ripple moves. The
// wave is zero at phases 0 and 255, so a vertex the ring has not reached
// (age <= r) or has passed (age - r >= 255) gets exactly nothing from that
// slot, and leaving out an addition of zero changes no sum. Every vertex
// still adds its slots in slot order, so each rounding is the same.
void RippleSurface::step() {
    ageSlots();
    restAll();
    const auto& table = vectors();
    const auto& amplitude = amplitudes();
    for (int k = 0; k < kSlots; ++k) {
        const std::int32_t age = age_[k];
        if (age <= 0) continue;
        const int cx = cx_[k], cy = cy_[k];
        const int farI = std::max(cx, kGrid - 1 - cx), farJ = std::max(cy, kGrid - 1 - cy);
        if (age - table[farI][farJ].r >= kLastPhase) continue;  // passed every vertex

        // Distances grow with either offset, so the vertices the ring has
        // reached lie within `reached[|di|]` of the centre along j, and the
        // first of those widths is the reach along i.
        int reached[kGrid];
        int along = kGrid - 1;
        for (int d = 0; d < kGrid; ++d) {
            while (along >= 0 && table[d][along].r >= age) --along;
            reached[d] = along;
        }

        const double a = strength(age);
        for (int i = std::max(cx - reached[0], 0); i <= std::min(cx + reached[0], kGrid - 1); ++i) {
            const int di = i - cx;
            const int si = di < 0 ? -1 : 1;
            const auto& column = table[std::abs(di)];
            const int width = reached[std::abs(di)];
            if (width < 0) continue;
            for (int j = std::max(cy - width, 0); j <= std::min(cy + width, kGrid - 1); ++j) {
                const int dj = j - cy;
                const RippleVector& r = column[std::abs(dj)];
                const int n = age - r.r;  // above 0 here
                if (n >= kLastPhase) continue;
                Vertex& v = grid_[i][j];
                v.s = pushed(v.s, si, a, r.dx, amplitude[n]);
                v.t = pushed(v.t, dj < 0 ? -1 : 1, a, r.dy, amplitude[n]);
            }
        }
    }
}

void RippleSurface::draw() const {
    for (int i = 0; i < kGrid - 1; ++i)
        for (int j = 0; j < kGrid - 1; ++j) drawCell(i, j);
}

void RippleSurface::drawCell(int i, int j) const {
    glBegin(GL_POLYGON);
    for (const Vertex* v :
         {&grid_[i][j], &grid_[i][j + 1], &grid_[i + 1][j + 1], &grid_[i + 1][j]}) {
        glTexCoord2f(v->s, v->t);
        glVertex3f(v->x, v->y, 0);
    }
    glEnd();
}
