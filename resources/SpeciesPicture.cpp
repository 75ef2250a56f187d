#include "resources/SpeciesPicture.h"

#include <QPainter>
#include <QPainterPath>

// Placeholder until the fish skins are painted: a plain fish outline per
// cell, in the colour of that species' placeholder skin.
QImage paintSpeciesPicture() {
    QImage picture(500, 512, QImage::Format_RGB888);
    picture.fill(QColor(255, 255, 239));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 14; ++i) {
        const QPointF centre(100 * (i % 5) + 50, 90 * (i / 5) + 48);
        const QColor colour = QColor::fromHsv((i * 360 / 14 + 20) % 360, 170, 230);
        QPainterPath fish;
        fish.moveTo(centre + QPointF(-34, 0));
        fish.cubicTo(centre + QPointF(-16, -24), centre + QPointF(18, -22), centre + QPointF(26, 0));
        fish.cubicTo(centre + QPointF(18, 22), centre + QPointF(-16, 24), centre + QPointF(-34, 0));
        fish.moveTo(centre + QPointF(22, 0));
        fish.lineTo(centre + QPointF(40, -14));
        fish.lineTo(centre + QPointF(40, 14));
        fish.closeSubpath();
        p.setPen(QPen(colour.darker(170), 2));
        p.setBrush(colour);
        p.drawPath(fish);
        p.setBrush(Qt::black);
        p.setPen(Qt::NoPen);
        p.drawEllipse(centre + QPointF(-22, -4), 2.5, 2.5);
    }
    return picture;
}
