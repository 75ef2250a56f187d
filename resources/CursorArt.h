#pragma once

#include "resources/ResourceIds.h"

#include <QImage>
#include <QPoint>

// A 32 x 32 ARGB cursor picture and the pixel that points.
struct CursorArt {
    QImage image;
    QPoint hotSpot;
};

// The mode cursors, button up and down. White shapes outlined in black, so
// they show on the bright picture and the dark tank alike. A null image for
// an id that is no cursor.
CursorArt paintCursor(CursorId id);
