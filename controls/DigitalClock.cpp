/*
 * Renders hh:mm:ss into an off-screen image and copies it to the screen on paint. Each setter
 * stores its value and calls Redraw. Redraw sizes the digits from the widget height, takes every
 * position from ClockLayout, and draws digits from segment polygons and colons as two dots. The
 * image is made at the first paint, and a resize replaces and redraws it.
 */
#include "controls/DigitalClock.h"

#include "controls/ClockLayout.h"
#include "controls/SegmentShapes.h"

#include <QPainter>
#include <QPolygon>

DigitalClock::DigitalClock(QWidget* parent) : QWidget(parent) {
    foreColor_ = palette().color(QPalette::ButtonText);
    backColor_ = palette().color(QPalette::Button);
    // The copied image covers the whole widget, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DigitalClock::SetBackColor(const QColor& colour) {
    backColor_ = colour;
    Redraw();
}

void DigitalClock::SetForeColor(const QColor& colour) {
    foreColor_ = colour;
    Redraw();
}

void DigitalClock::SetTime(int hours, int minutes, int seconds) {
    hours_ = hours;
    minutes_ = minutes;
    seconds_ = seconds;
    Redraw();
}

void DigitalClock::Redraw() {
    if (!surface_) return;
    // The digit width is half the height less both margins: a height of 50 with margin 5 gives w
    // 20. digitWidth_ is stored before drawing because drawDigit and drawColon read it.
    const int w = (height() - 2 * margin_) / 2;
    digitWidth_ = w;
    originX_ = clockOriginX(alignment_, width(), w, gap_, margin_);

    QPainter painter(&*surface_);
    painter.fillRect(surface_->rect(), backColor_);
    painter.setPen(QPen(foreColor_, 1));
    painter.setBrush(foreColor_);
    const ClockLayout layout =
        ClockLayout::place(originX_, w, gap_, hours_, minutes_, seconds_);
    for (const ClockLayout::Digit& digit : layout.digits) drawDigit(painter, digit.value, digit.x);
    for (int x : layout.colons) drawColon(painter, x);
    // The painter on the image is ended before update schedules the copy to screen.
    painter.end();
    update();
}

// Each lit segment is filled, then outlined through its corners and back
// to the first.
void DigitalClock::drawDigit(QPainter& painter, int value, int x) const {
    if (value < 0 || value > 9) return;
    const int w = digitWidth_;
    for (int s = 0; s < 7; ++s) {
        // Bit s of the value's mask lights segment s; the corners are in units of w, offset by x
        // and the top margin.
        if (!(segment_shapes::digitSegments[value] & (1 << s))) continue;
        const segment_shapes::Segment& segment = segment_shapes::segments[s];
        QPolygon polygon;
        for (int i = 0; i < segment.count; ++i) {
            const segment_shapes::Corner& c = segment.corners[i];
            polygon << QPoint(x + int(c.x * w), margin_ + int(c.y * w));
        }
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    }
}

// Two dots in the colon's cell; the lower one lies a margin plus 0.8w below
// the upper one.
void DigitalClock::drawColon(QPainter& painter, int x) const {
    const int w = digitWidth_;
    // With w 20 and margin 5 the upper dot fills x+6 to x+11 across and 13 to 18 down, and the
    // lower one 34 to 39.
    const QRect upper(QPoint(x + int(0.3 * w), margin_ + int(0.4 * w)),
                      QPoint(x + int(0.6 * w) - 1, margin_ + int(0.7 * w) - 1));
    painter.drawEllipse(upper);
    painter.drawEllipse(upper.translated(0, margin_ + int(0.8 * w)));
}

void DigitalClock::paintEvent(QPaintEvent*) {
    if (!surface_) {
        // The margin is set only here, as a tenth of the height at the first paint, and a resize
        // leaves it as is. Creating the surface renders nothing into it; the digits appear from
        // the next Redraw.
        margin_ = int(0.1 * height());
        // A fresh surface is black, as a new compatible bitmap is.
        surface_.emplace(size(), QImage::Format_RGB32);
        surface_->fill(Qt::black);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, *surface_);
}

void DigitalClock::resizeEvent(QResizeEvent*) {
    // Before the first paint there is no surface to replace, and an unchanged size keeps the
    // present image.
    if (!surface_ || surface_->size() == size()) return;
    surface_.emplace(size(), QImage::Format_RGB32);
    surface_->fill(Qt::black);
    Redraw();
}
