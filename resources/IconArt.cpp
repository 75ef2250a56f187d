/*
 * Paints the 32 x 32 program icons. paintIcon picks a glyph for each id, mostly from the shapes
 * shared with the cursors, and a tile gradient (sea-blue, or red for Exit). It draws the tile with
 * its highlight, then the glyph in white over a one-pixel shadow. The two check-box ids take a
 * separate route through checkBox, with no tile. Every icon starts as a transparent image, so the
 * corners outside the rounded shape stay clear.
 */
#include "resources/IconArt.h"

#include "resources/GlyphPaths.h"

#include <QLinearGradient>
#include <QPainter>

using glyph::ellipse;
using glyph::rect;
using glyph::stroke;

namespace {

// Shared by the tile border and the check-box border.
const QColor outline(7, 48, 78);
const QColor glyphShadow(3, 30, 52, 120);

QPainterPath roundedSquare(qreal inset, qreal radius) {
    QPainterPath path;
    // The inset trims both sides. For example, roundedSquare(1.5, 6) spans 1.5 to 30.5, so a
    // 1-pixel pen on it reaches from 1 to 31.
    path.addRoundedRect(QRectF(inset, inset, 32 - 2 * inset, 32 - 2 * inset), radius, radius);
    return path;
}

QImage blankIcon() {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void drawTile(QPainter& p, const QColor& top, const QColor& bottom) {
    QLinearGradient fill(0, 2, 0, 30);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(QPen(outline, 1));
    p.setBrush(fill);
    p.drawPath(roundedSquare(1.5, 6));
    // Light caught along the upper edge, as on a water surface.
    QLinearGradient shine(0, 2, 0, 15);
    shine.setColorAt(0, QColor(255, 255, 255, 110));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    // The inner square, inset 2.5, is clipped to the top 15 rows. The highlight stays inside the
    // outline and fades out by y = 15.
    p.drawPath(roundedSquare(2.5, 5).intersected(rect(0, 0, 32, 15)));
}

// A glyph in one colour with a one-pixel shadow below it.
void drawGlyph(QPainter& p, const QPainterPath& shape, const QColor& colour = Qt::white) {
    p.setPen(Qt::NoPen);
    p.setBrush(glyphShadow);
    // The shadow is drawn first and the glyph over it, so only the shadow's lower one-pixel edge
    // shows.
    p.drawPath(shape.translated(0, 1));
    p.setBrush(colour);
    p.drawPath(shape);
}

QPainterPath addFishGlyph() {
    // The "+" badge sits top right, cut free of the fish.
    const QPainterPath badge = rect(21.3, 3.5, 2.4, 10) + rect(17.5, 7.3, 10, 2.4);
    // Removing a 2.5-wide stroke of the badge leaves a gap of about 1.25 between the fish and the
    // badge. The badge is then added back, so the plus stays distinct even in a single colour.
    return (glyph::fish(13.5, 18, 1.05) - stroke(badge, 2.5)) + badge;
}

QPainterPath musicGlyph() {
    auto head = [](qreal x, qreal y) {
        QPainterPath h;
        // Each note head is an ellipse at the origin, turned by -20 degrees about its own centre
        // and then moved into place.
        h.addEllipse(QPointF(0, 0), 3.7, 2.6);
        QTransform t;
        t.translate(x, y);
        t.rotate(-20);
        return t.map(h);
    };
    QPainterPath shape = head(9.6, 23.2) + head(21.6, 21.2);
    shape += rect(11.7, 7, 1.9, 16);
    shape += rect(23.7, 5, 1.9, 16);
    // The beam is a slanted band joining the two stem tops, 4.2 tall at the right-hand stem.
    QPainterPath beam;
    beam.moveTo(11.7, 7);
    beam.lineTo(25.6, 4);
    beam.lineTo(25.6, 8.2);
    beam.lineTo(11.7, 11.2);
    beam.closeSubpath();
    return shape + beam;
}

QPainterPath imageGlyph() {
    QPainterPath frame;
    frame.addRoundedRect(QRectF(5, 7, 22, 18), 2, 2);
    // Subtracting the inner rectangle leaves a border 2.5 wide inside the rounded frame.
    QPainterPath shape = frame - rect(7.5, 9.5, 17, 13);
    QPainterPath hills;
    hills.moveTo(7.5, 22.5);
    hills.lineTo(13, 15.5);
    hills.lineTo(17, 19.5);
    hills.lineTo(19.5, 17);
    hills.lineTo(24.5, 22.5);
    hills.closeSubpath();
    return shape + hills + ellipse(20.5, 12.8, 1.9, 1.9);
}

QPainterPath exitGlyph() {
    // The power symbol: an open ring with a bar through its gap.
    const QRectF ring(7.5, 8, 17, 17);
    QPainterPath arc;
    // Qt measures angles counter-clockwise from three o'clock. Starting at 125 degrees and
    // sweeping 290 ends at 55, which leaves a 70-degree gap centred on the top, where the bar
    // runs.
    arc.arcMoveTo(ring, 125);
    arc.arcTo(ring, 125, 290);
    QPainterPath bar;
    bar.moveTo(16, 5.5);
    bar.lineTo(16, 15);
    return stroke(arc, 2.8) + stroke(bar, 2.8);
}

QImage checkBox(bool checked) {
    QImage image = blankIcon();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The check box has its own white-to-pale-blue box instead of the sea-blue tile.
    QLinearGradient fill(0, 5, 0, 27);
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, QColor(214, 232, 242));
    p.setPen(QPen(outline, 1.5));
    p.setBrush(fill);
    p.drawPath(roundedSquare(4.5, 4));
    if (checked) {
        QPainterPath tick;
        tick.moveTo(9.5, 16.5);
        tick.lineTo(14, 21.5);
        tick.lineTo(23, 10);
        // The tick is stroked 3.4 wide and drawn green, with the same shadow as the tile glyphs.
        drawGlyph(p, stroke(tick, 3.4), QColor(30, 160, 60));
    }
    return image;
}

}  // namespace

QImage paintIcon(IconId id) {
    // The check-box states are handled before the switch, because they use no tile.
    if (id == IconId::CheckOff || id == IconId::CheckOn) return checkBox(id == IconId::CheckOn);

    QPainterPath shape;
    // These are the default tile colours; only Exit replaces them.
    QColor top(72, 190, 228), bottom(12, 96, 150);
    switch (id) {
    case IconId::FeedFish: shape = glyph::foodTin(3); break;
    case IconId::TouchFish: shape = glyph::hand(); break;
    case IconId::ZoomInFish: shape = glyph::magnifier(true); break;
    case IconId::ZoomOutFish: shape = glyph::magnifier(false); break;
    case IconId::AddFish: shape = addFishGlyph(); break;
    case IconId::CustomMusic: shape = musicGlyph(); break;
    case IconId::CustomImage: shape = imageGlyph(); break;
    case IconId::Exit:
        shape = exitGlyph();
        top = QColor(236, 112, 92);
        bottom = QColor(160, 36, 30);
        break;
    // Any id without a glyph gives a null image.
    default: return {};
    }
    QImage image = blankIcon();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawTile(p, top, bottom);
    drawGlyph(p, shape.simplified());
    return image;
}
