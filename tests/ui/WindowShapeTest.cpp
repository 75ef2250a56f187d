/*
 * Checks regionOutsideColourKey, which builds the region of a bitmap's pixels whose colour differs
 * from a key colour, one horizontal run of non-key pixels per row segment.
 */
#include "ui/WindowShape.h"

#include <gtest/gtest.h>

TEST(WindowShape, KeyColouredPixelsAreCutOutRunByRun) {
    const QRgb key = qRgb(211, 218, 229);
    QImage bitmap(6, 3, QImage::Format_RGB888);
    bitmap.fill(Qt::black);
    // Row 0: key at both ends; row 1: a key pixel in the middle; row 2: all key.
    bitmap.setPixel(0, 0, key);
    bitmap.setPixel(5, 0, key);
    bitmap.setPixel(2, 1, key);
    for (int x = 0; x < 6; ++x) bitmap.setPixel(x, 2, key);

    QRegion expected;
    expected += QRect(1, 0, 4, 1);
    expected += QRect(0, 1, 2, 1);
    expected += QRect(3, 1, 3, 1);
    // Row 0 keeps x 1 to 4, row 1 splits at x 2 into 0 to 1 and 3 to 5, and the all-key row 2 adds
    // nothing.
    EXPECT_EQ(regionOutsideColourKey(bitmap, key), expected);
}

TEST(WindowShape, WithoutTheKeyTheWholeRectangle) {
    QImage bitmap(2016, 64, QImage::Format_RGB888);
    bitmap.fill(Qt::black);
    // A bitmap with no key pixel at all gives the full 2016 by 64 rectangle.
    EXPECT_EQ(regionOutsideColourKey(bitmap, qRgb(211, 218, 229)), QRegion(0, 0, 2016, 64));
}
