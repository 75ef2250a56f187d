#include "resources/ProgramImages.h"

#include <QColor>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr QRgb kBackground = qRgb(255, 255, 239);

struct Cell {
    int fishPixels = 0;
    std::array<double, 64> palette{};  // share of the fish in each of 4 x 4 x 4 colour boxes
    bool borderClear = true;
    int left = 1000, right = -1, top = 1000, bottom = -1;  // the fish's bounds
    double heightOverLength() const { return double(bottom - top + 1) / (right - left + 1); }
};

Cell cellOf(const QImage& picture, int index) {
    const int left = 100 * (index % 5) + 2, top = 90 * (index / 5) + 2;
    Cell cell;
    for (int y = top; y < top + 90 && y < picture.height(); ++y)
        for (int x = left; x < left + 100 && x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (p == kBackground) continue;
            ++cell.fishPixels;
            cell.left = std::min(cell.left, x), cell.right = std::max(cell.right, x);
            cell.top = std::min(cell.top, y), cell.bottom = std::max(cell.bottom, y);
            cell.palette[qRed(p) / 64 * 16 + qGreen(p) / 64 * 4 + qBlue(p) / 64] += 1;
            if (y == top || y == top + 89 || x == left || x == left + 99) cell.borderClear = false;
        }
    for (double& share : cell.palette) share /= std::max(cell.fishPixels, 1);
    return cell;
}

// The species picture is rendered from the fish model and the skins: one
// whole fish in each species' cell, each in colours of its own.
TEST(SpeciesPictureTest, EachSpeciesSwimsInItsOwnCellInItsOwnColours) {
    const QImage picture = programBitmap(BitmapId::SpeciesPicture);
    ASSERT_EQ(picture.size(), QSize(500, 512));
    std::vector<Cell> cells;
    for (int i = 0; i < 14; ++i) {
        cells.push_back(cellOf(picture, i));
        // The neon tetra, the smallest-looking fish, covers some 900.
        EXPECT_GT(cells[i].fishPixels, 600) << "species " << i;
        EXPECT_TRUE(cells[i].borderClear) << "species " << i << " reaches out of its cell";
    }
    for (int i = 14; i < 15; ++i) EXPECT_EQ(cellOf(picture, i).fishPixels, 0) << "cell " << i;
    for (int i = 0; i < 14; ++i)
        for (int j = i + 1; j < 14; ++j) {
            // 0 for the same colours in the same shares, 2 for no colour in common.
            double difference = 0;
            for (int b = 0; b < 64; ++b) difference += std::fabs(cells[i].palette[b] - cells[j].palette[b]);
            EXPECT_GT(difference, 0.5) << "species " << i << " and " << j << " look alike";
        }
    // Each fish in its own shape: the discus round, the neon tetra and the
    // koi slender, the neon tetra the smallest.
    constexpr int kDiscus = 6, kNeon = 7, kKoi = 9;
    EXPECT_GT(cells[kDiscus].heightOverLength(), 1.6 * cells[kNeon].heightOverLength());
    EXPECT_GT(cells[kDiscus].heightOverLength(), 1.6 * cells[kKoi].heightOverLength());
    for (int i = 0; i < 14; ++i) {
        if (i != kNeon) {
            EXPECT_LT(cells[kNeon].fishPixels, cells[i].fishPixels) << "species " << i;
        }
    }
}

}  // namespace
