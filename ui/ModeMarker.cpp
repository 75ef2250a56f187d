#include "ui/ModeMarker.h"

#include <QPainter>

ModeMarker::ModeMarker(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void ModeMarker::markButton(const QWidget* button) {
    if (!button) {
        hide();
        return;
    }
    setGeometry(button->geometry());
    raise();
    show();
    update();
}

void ModeMarker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width(), h = height();
    painter.fillRect(rect(), QColor::fromRgba(tint));
    // Sunken: shadow on the top and left, light on the bottom and right,
    // two lines deep so it reads at a glance.
    const QColor shadow(40, 40, 48), light(250, 250, 255);
    painter.fillRect(0, 0, w, 2, shadow);
    painter.fillRect(0, 0, 2, h, shadow);
    painter.fillRect(w - 2, 0, 2, h, light);
    painter.fillRect(2, h - 2 - barHeight, w - 4, barHeight, QColor::fromRgb(bar));
    painter.fillRect(0, h - 2, w, 2, light);
}
