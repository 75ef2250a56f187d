#include "tools/artwork/Background.h"

#include <QLinearGradient>
#include <QPainter>

QImage paintBackground() {
    QImage image(backgroundWidth, backgroundHeight, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient water(0, 0, 0, backgroundHeight);
    water.setColorAt(0, QColor(60, 160, 190));
    water.setColorAt(1, QColor(8, 40, 80));
    p.fillRect(image.rect(), water);
    return image;
}
