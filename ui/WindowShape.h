#pragma once

#include <QImage>
#include <QRegion>

// The part of a window bitmap that is not the colour key, row by row: each
// run of non-key pixels becomes a one-pixel-high rectangle. A bitmap
// without the key gives its whole rectangle.
QRegion regionOutsideColourKey(const QImage& bitmap, QRgb key);
