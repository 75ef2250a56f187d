/*
 * Snapshots the texture coordinates of every ripple vertex in remember(), and changed() marks each
 * cell with any corner that differs from that snapshot. changed() only makes sense after a
 * remember() of what was last drawn. Before the first one, the snapshot is all zeros.
 */
#include "scene/DrawnCells.h"

#include <cstring>

namespace {

// Bit for bit: a coordinate that rounds the same draws the same pixels.
bool same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

DrawnCells::Cells DrawnCells::changed(const RippleSurface& surface) const {
    constexpr int kGrid = RippleSurface::kGrid;
    bool moved[kGrid][kGrid];
    for (int i = 0; i < kGrid; ++i) {
        for (int j = 0; j < kGrid; ++j) {
            const RippleSurface::Vertex& v = surface.vertex(i, j);
            // Comparing bits means +0 and -0 count as moved.
            moved[i][j] = !same(v.s, drawn_[i][j].s) || !same(v.t, drawn_[i][j].t);
        }
    }
    Cells cells;
    // Cell (i, j) has corners (i, j), (i, j+1), (i+1, j) and (i+1, j+1); its bit is i * kCells +
    // j.
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j)
            if (moved[i][j] || moved[i][j + 1] || moved[i + 1][j] || moved[i + 1][j + 1])
                cells.set(std::size_t(index(i, j)));
    return cells;
}

void DrawnCells::remember(const RippleSurface& surface) {
    for (int i = 0; i < RippleSurface::kGrid; ++i) {
        for (int j = 0; j < RippleSurface::kGrid; ++j) {
            const RippleSurface::Vertex& v = surface.vertex(i, j);
            drawn_[i][j] = {v.s, v.t};
        }
    }
}
