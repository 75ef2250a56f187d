#pragma once

#include <QImage>

// The picture of the fourteen species for the Fish Settings dialog
// (bitmap 129): 500 x 512 on RGB(255, 255, 239), species i drawn in the
// 100 x 90 cell at column i % 5, row i / 5.
QImage speciesPicture();
