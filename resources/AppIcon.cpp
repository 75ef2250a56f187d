#include "resources/AppIcon.h"

#include "resources/GlyphPaths.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace {

// Drawn on the toolbar icons' 32 x 32 grid and scaled, so that it matches
// them in colour and outline.
constexpr qreal grid = 32;

QPainterPath tile(qreal inset, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(inset, inset, grid - 2 * inset, grid - 2 * inset), radius, radius);
    return path;
}

}  // namespace

QImage paintAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / grid, size / grid);

    QLinearGradient water(0, 1, 0, 31);
    water.setColorAt(0, QColor(86, 204, 236));
    water.setColorAt(1, QColor(8, 70, 128));
    p.setPen(QPen(QColor(7, 48, 78), 1));
    p.setBrush(water);
    p.drawPath(tile(1, 7));

    // Light on the surface along the upper edge.
    QLinearGradient shine(0, 1, 0, 14);
    shine.setColorAt(0, QColor(255, 255, 255, 120));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawPath(tile(2, 6).intersected(glyph::rect(0, 0, grid, 14)));

    // Sand along the bottom, clipped to the tile.
    p.setBrush(QColor(232, 200, 130, 200));
    p.drawPath(tile(1.5, 6.5).intersected(glyph::ellipse(16, 34, 20, 6)));

    constexpr qreal fishX = 14.5, fishY = 18, fishScale = 1.1;
    const QPainterPath fish = glyph::fish(fishX, fishY, fishScale);
    p.setBrush(QColor(3, 30, 52, 120));
    p.drawPath(fish.translated(0, 0.8));
    p.setBrush(QColor(255, 170, 60));
    p.drawPath(fish);
    // A round eye over the glyph's eye hole, which path subtraction leaves
    // polygonal.
    p.setBrush(QColor(7, 48, 78));
    p.drawEllipse(QPointF(fishX - 5 * fishScale, fishY - 1.5 * fishScale), 1.6 * fishScale,
                  1.6 * fishScale);
    // Bubbles as rings, drawn as curves: path subtraction would turn them
    // into polygons that show at the large sizes.
    p.setPen(QPen(QColor(255, 255, 255, 220), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(24.5, 9), 1.9, 1.9);
    p.drawEllipse(QPointF(20.5, 4.8), 1.2, 1.2);
    return image;
}

QIcon appIcon() {
    QIcon icon;
    for (int size : appIconSizes) icon.addPixmap(QPixmap::fromImage(paintAppIcon(size)));
    return icon;
}
