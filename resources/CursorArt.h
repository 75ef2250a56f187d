#pragma once

#include <QImage>
#include <QPoint>

// A 32 x 32 ARGB cursor picture and the pixel that points.
struct CursorArt {
    QImage image;
    QPoint hotSpot;
};

// The mode cursors: 158 / 159 Touch, 163 / 164 Feed, 167 / 177 ZoomIn,
// 169 / 178 ZoomOut (button up / down). White shapes outlined in black, so
// they show on the bright picture and the dark tank alike. A null image for
// other ids.
CursorArt paintCursor(int id);
