#pragma once

#include "resources/ResourceIds.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>

// The program's icons, cursors and window bitmaps, drawn by our own code on
// first use and kept for the life of the process. Needs a QGuiApplication.

// 32 x 32 icons. A null pixmap for an id that is no icon.
QPixmap programIcon(IconId id);

// 32 x 32 mode cursors. The arrow for an id that is no cursor.
QCursor programCursor(CursorId id);

// Toolbar: the strip's 2016 x 64 black 24-bit bitmap. SpeciesPicture:
// 500 x 512, the fourteen species on a grid of 100 x 90 cells, five to a
// row, on RGB(255, 255, 239). A null image for an id that is no bitmap.
QImage programBitmap(BitmapId id);
