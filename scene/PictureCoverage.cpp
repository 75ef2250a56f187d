#include "scene/PictureCoverage.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixel rows or columns at one edge that the picture may miss: those whose
// centre lies within a pixel of the picture's edge or outside it.
int missedAtEachEdge(double halfExtent, double frustumHalf, int pixels) {
    const double edge = (1 - halfExtent / frustumHalf) / 2 * pixels;
    const double missed = std::floor(edge + 1.5);
    return int(std::clamp(missed, 0.0, double(pixels + 1) / 2));
}

}  // namespace

UncoveredStrips uncoveredByPicture(int width, int height, float scaleX) {
    UncoveredStrips out;
    if (width <= 0 || height <= 0) return out;
    const double w = width, h = height;
    const double frustumX = w > h ? 0.4 * w / h : 0.4;
    const double frustumY = w > h ? 0.4 : 0.4 * h / w;
    const int columns = missedAtEachEdge(scaleX / 100.0, frustumX, width);
    const int rows = missedAtEachEdge(40 / 100.0, frustumY, height);

    auto add = [&](int x, int y, int stripWidth, int stripHeight) {
        if (stripWidth > 0 && stripHeight > 0) out.strips[out.count++] = {x, y, stripWidth, stripHeight};
    };
    add(0, 0, columns, height);
    add(width - columns, 0, std::min(columns, width - columns), height);
    const int inner = std::max(width - 2 * columns, 0);
    add(columns, 0, inner, rows);
    add(columns, height - rows, inner, std::min(rows, height - rows));
    return out;
}
