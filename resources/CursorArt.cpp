/*
 * Turns the shared glyph shapes into the 32 x 32 mode cursors. paintCursor picks a glyph and a hot
 * spot for each id, and drawOutlined renders the glyph as a white shape with a black outline and
 * an optional tinted area. Each hot spot comes from the same glyph function that places the shape,
 * so the pointing pixel moves with the drawing.
 */
#include "resources/CursorArt.h"

#include "resources/GlyphPaths.h"

#include <QPainter>

#include <cmath>

namespace {

// The painting order makes the look: the black shape with a 2-pixel pen, then the tint, then the
// white shape on top. The tint therefore shows only where the shape leaves a hole, as inside the
// magnifier's ring.
QImage drawOutlined(const QPainterPath& shape, const QPainterPath& tint = {},
                    const QColor& tintColour = {}) {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A 2-pixel pen under the fill leaves a 1-pixel outline outside it.
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::black);
    p.drawPath(shape);
    if (!tint.isEmpty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(tintColour);
        p.drawPath(tint);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(shape);
    return image;
}

// Floor gives the pixel that contains the point. For example, the raised fingertip (14.75, 2.0)
// becomes pixel (14, 2).
QPoint pixelOf(QPointF point) { return {int(std::floor(point.x())), int(std::floor(point.y()))}; }

// Short strokes around the fingertip: the touch lands.
QPainterPath tapMarks(QPointF tip) {
    QPainterPath marks;
    marks.moveTo(tip + QPointF(-4.5, -1));
    marks.lineTo(tip + QPointF(-7, -3));
    marks.moveTo(tip + QPointF(4.5, -1));
    marks.lineTo(tip + QPointF(7, -3));
    marks.moveTo(tip + QPointF(-5, 2.5));
    marks.lineTo(tip + QPointF(-8, 2.5));
    // Stroked into areas so that the marks fill white like the hand. A bare open line would get
    // only the black pen outline.
    return glyph::stroke(marks, 1.6);
}

CursorArt zoomCursor(bool plus, bool down) {
    const QPointF c = glyph::lensCentre;
    // Pressed, the lens fills with a pale sea-blue.
    const QPainterPath lens = down ? glyph::ellipse(c.x(), c.y(), 5.8, 5.8) : QPainterPath();
    return {drawOutlined(glyph::magnifier(plus), lens, QColor(120, 200, 235)), pixelOf(c)};
}

}  // namespace

CursorArt paintCursor(CursorId id) {
    switch (id) {
    case CursorId::Touch:
        return {drawOutlined(glyph::hand(false)), pixelOf(glyph::fingertip(false))};
    case CursorId::TouchDown: {
        const QPointF tip = glyph::fingertip(true);
        return {drawOutlined(glyph::hand(true) + tapMarks(tip)), pixelOf(tip)};
    }
    case CursorId::Feed: return {drawOutlined(glyph::foodTin(1)), pixelOf(glyph::tinMouth())};
    case CursorId::FeedDown: return {drawOutlined(glyph::foodTin(4)), pixelOf(glyph::tinMouth())};
    case CursorId::ZoomIn: return zoomCursor(true, false);
    case CursorId::ZoomInDown: return zoomCursor(true, true);
    case CursorId::ZoomOut: return zoomCursor(false, false);
    case CursorId::ZoomOutDown: return zoomCursor(false, true);
    // Returns a null image, which programCursor turns into the arrow cursor.
    default: return {};
    }
}
