/*
 * Builds the vector shapes used by both icons and cursors on a 32 x 32 grid, combining rectangles,
 * ellipses and stroked lines by path union and subtraction. Points such as fingertip() and
 * tinMouth() come from the same geometry as their shapes, so a hot spot stays on its glyph.
 */
#include "resources/GlyphPaths.h"

#include <QPainterPathStroker>
#include <QTransform>

namespace glyph {

QPainterPath stroke(const QPainterPath& path, qreal width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // createStroke returns the filled outline around the line. This turns an open path into an
    // area that can be added to or subtracted from other paths.
    return stroker.createStroke(path);
}

QPainterPath ellipse(qreal cx, qreal cy, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

QPainterPath rect(qreal x, qreal y, qreal w, qreal h) {
    QPainterPath path;
    path.addRect(QRectF(x, y, w, h));
    return path;
}

QPointF fingertip(bool pressed) { return {14.75, pressed ? 5.5 : 2.0}; }

QPainterPath hand(bool pressed) {
    // The finger runs from the tip down to y = 20: up, from 2.0 (18 tall); pressed, from 5.5 (14.5
    // tall). Pressing therefore shortens the finger, and the hot spot moves down with it.
    const qreal tip = fingertip(pressed).y();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(12.5, tip, 4.5, 20 - tip), 2.25, 2.25);  // index finger
    // The folded fingers: three knuckles in a row, each a little lower.
    shape.addRoundedRect(QRectF(16.6, 12.5, 4.3, 9), 2.15, 2.15);
    shape.addRoundedRect(QRectF(20.3, 13.8, 4.1, 8), 2.05, 2.05);
    shape.addRoundedRect(QRectF(23.8, 15.2, 3.7, 7), 1.85, 1.85);
    QPainterPath thumb;
    thumb.moveTo(13, 20);
    thumb.cubicTo(10, 17, 7.5, 15.5, 6.3, 17);
    thumb.cubicTo(5.8, 18.5, 9, 22, 12, 25);
    thumb.closeSubpath();
    // The thumb's own fill plus a 2.4-wide stroke of its edge gives its curves a rounded
    // thickness.
    shape += stroke(thumb, 2.4) + thumb;
    shape.addRoundedRect(QRectF(12, 18, 15.3, 10.5), 4, 4);  // palm
    // Merges the overlapping finger, thumb and palm pieces into one outline before the clefts are
    // cut.
    shape = shape.simplified();
    // Short clefts between the knuckles keep them apart at this size.
    QPainterPath clefts;
    clefts.moveTo(16.8, 14.2);
    clefts.lineTo(16.8, 16.6);
    clefts.moveTo(20.5, 15.4);
    clefts.lineTo(20.5, 17.4);
    clefts.moveTo(24.0, 16.8);
    clefts.lineTo(24.0, 18.4);
    return shape - stroke(clefts, 0.9);
}

namespace {
// The tin stands on its bottom at the upper right and is turned so that its
// open end faces down and left.
QTransform tinPlacement() {
    QTransform t;
    // QTransform applies the rotation to points first, then the move. The tin's own origin lands
    // at (21, 10), and its -y axis, where the lid is, turns down and left.
    t.translate(21, 10);
    t.rotate(-135);
    return t;
}
}  // namespace

// (0, -9) lies 0.8 beyond the lid's outer edge at y = -8.2. Mapped, it is about (21 - 6.36, 10 +
// 6.36), roughly (14.6, 16.4).
QPointF tinMouth() { return tinPlacement().map(QPointF(0, -9)); }

QPainterPath foodTin(int flakes) {
    // A body and a slightly wider lid towards the mouth, a gap between.
    QPainterPath body;
    body.addRoundedRect(QRectF(-6, -3.6, 12, 11.6), 2, 2);
    QPainterPath lid;
    lid.addRoundedRect(QRectF(-6.8, -8.2, 13.6, 3.4), 1.2, 1.2);
    const QTransform place = tinPlacement();
    QPainterPath shape = place.map(body + lid);
    const QPointF mouth = tinMouth();
    // The offsets are in screen axes, not turned with the tin, and each lies lower than the last,
    // so the flakes fall downward from the mouth. More than 4 flakes draws 4; 0 or fewer draws
    // none.
    const QPointF offsets[4] = {{-2.5, 4.5}, {1.5, 8.5}, {-4.5, 11}, {-0.5, 14.5}};
    for (int i = 0; i < flakes && i < 4; ++i) {
        const QPointF at = mouth + offsets[i];
        shape += ellipse(at.x(), at.y(), 1.7, 1.2);
    }
    return shape;
}

QPainterPath magnifier(bool plus) {
    const qreal cx = lensCentre.x(), cy = lensCentre.y();
    QPainterPath ring = ellipse(cx, cy, 8, 8) - ellipse(cx, cy, 5.6, 5.6);
    QPainterPath handle;
    // The handle starts at (19, 19), about 8.5 from the lens centre. Its round cap (radius 2.2)
    // overlaps the ring's outer edge at 8, so the two join.
    handle.moveTo(19, 19);
    handle.lineTo(26.5, 26.5);
    QPainterPath shape = ring + stroke(handle, 4.4);
    // The 8 x 2 bar, and the crossing bar for plus, reach at most about 4.1 from the centre,
    // inside the 5.6 hole.
    shape += rect(cx - 4, cy - 1, 8, 2);
    if (plus) shape += rect(cx - 1, cy - 4, 2, 8);
    return shape;
}

QPainterPath fish(qreal cx, qreal cy, qreal scale) {
    QPainterPath body;
    // Maps the fish's own coordinates, nose at x = -9 and tail tips at x = 11, around (cx, cy) at
    // the given scale.
    auto at = [&](qreal x, qreal y) { return QPointF(cx + x * scale, cy + y * scale); };
    body.moveTo(at(-9, 0));
    body.cubicTo(at(-5, -7), at(3, -7), at(6, -1));
    body.lineTo(at(11, -6));
    body.lineTo(at(10, 0));
    body.lineTo(at(11, 6));
    body.lineTo(at(6, 1));
    body.cubicTo(at(3, 7), at(-5, 7), at(-9, 0));
    body.closeSubpath();
    // Cuts the eye as a hole of radius 1.3 * scale, left of and above the centre.
    return body - ellipse(cx - 5 * scale, cy - 1.5 * scale, 1.3 * scale, 1.3 * scale);
}

}  // namespace glyph
