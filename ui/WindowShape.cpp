/*
 * Builds a window region from a bitmap by scanning each row for runs of non-key pixels and adding
 * each run as a one-pixel-high rectangle.
 */
#include "ui/WindowShape.h"

QRegion regionOutsideColourKey(const QImage& bitmap, QRgb key) {
    const QImage pixels = bitmap.convertToFormat(QImage::Format_RGB32);
    // RGB32 pixels always read with 0xff alpha, so the key is made opaque; a key given without
    // alpha would otherwise match no pixel.
    const QRgb opaqueKey = key | 0xff000000u;
    QRegion region;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int x = 0;
        while (x < pixels.width()) {
            while (x < pixels.width() && row[x] == opaqueKey) ++x;
            const int start = x;
            while (x < pixels.width() && row[x] != opaqueKey) ++x;
            // A row ending in key pixels leaves an empty run, which is skipped.
            if (x > start) region += QRect(start, y, x - start, 1);
        }
    }
    return region;
}
