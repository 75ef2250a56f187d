#pragma once

#include "scene/RippleSurface.h"

#include <bitset>

// Which cells of a ripple surface show other texture coordinates than when
// they were last drawn into the background layer. A cell is redrawn when
// any of its four corners moved; its pixels depend on nothing else of the
// surface, since every pixel belongs to exactly one cell.
class DrawnCells {
public:
    static constexpr int kCells = RippleSurface::kGrid - 1;
    using Cells = std::bitset<kCells * kCells>;

    // The cells to redraw: those whose corners moved since remember().
    Cells changed(const RippleSurface& surface) const;
    // The surface as it is now has been drawn.
    void remember(const RippleSurface& surface);

    static int index(int i, int j) { return i * kCells + j; }

private:
    struct TexCoord {
        float s, t;
    };
    TexCoord drawn_[RippleSurface::kGrid][RippleSurface::kGrid]{};
};
