#pragma once

#include <QCursor>
#include <QImage>
#include <QPixmap>

// The program's icons, cursors and window bitmaps, drawn by our own code on
// first use and kept for the life of the process. Needs a QGuiApplication.

// 32 x 32 icons. Toolbar: 136 Feed, 160 Touch, 134 ZoomIn, 135 ZoomOut,
// 180 Add Fish, 253 Custom Music, 232 Custom Image, 175 Exit. Check
// buttons: 183 unchecked, 184 checked. A null pixmap for other ids.
QPixmap programIcon(int id);

// 32 x 32 mode cursors, button up / button down: 158 / 159 Touch,
// 163 / 164 Feed, 167 / 177 ZoomIn, 169 / 178 ZoomOut. The arrow for other
// ids.
QCursor programCursor(int id);

// 153: the toolbar's 2016 x 64 black 24-bit bitmap. 129: the species
// picture, 500 x 512, the fourteen species on a grid of 100 x 90 cells,
// five to a row, on RGB(255, 255, 239). A null image for other ids.
QImage programBitmap(int id);
