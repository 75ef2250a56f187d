#pragma once

#include <QPainterPath>
#include <QPointF>

// Shapes shared by the icons and the cursors, on a 32 x 32 grid, so that a
// mode's toolbar icon and its cursor show the same thing.
namespace glyph {

QPainterPath stroke(const QPainterPath& path, qreal width);
QPainterPath ellipse(qreal cx, qreal cy, qreal rx, qreal ry);
QPainterPath rect(qreal x, qreal y, qreal w, qreal h);

// A hand with the index finger raised; its tip is at fingertip().
// `pressed` bends the finger down a little, as in a tap.
QPainterPath hand(bool pressed = false);
QPointF fingertip(bool pressed = false);

// A food tin tipped so that its open end points down and to the left, with
// `flakes` (0 to 4) falling from it. The mouth's centre is at tinMouth().
QPainterPath foodTin(int flakes);
QPointF tinMouth();

// A magnifying glass, lens centred at (13, 13), with a plus or a minus.
QPainterPath magnifier(bool plus);
inline constexpr QPointF lensCentre{13, 13};

// A side-on fish, centred at (cx, cy), about 20 * scale wide.
QPainterPath fish(qreal cx, qreal cy, qreal scale);

}  // namespace glyph
