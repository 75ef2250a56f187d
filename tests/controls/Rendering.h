#pragma once

#include <QImage>
#include <QWidget>

// A widget painted into an image, over a background colour no control uses.
inline QImage rendered(QWidget& widget, QColor underneath = QColor(1, 2, 3)) {
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(underneath);
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

inline QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }
