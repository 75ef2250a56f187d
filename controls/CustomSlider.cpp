#include "controls/CustomSlider.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

constexpr int channelThickness = 6;
constexpr int circleSize = 7;

// The 8 x 8 one-bit pattern, rows 0x55 and 0xAA in turn. A set bit takes
// the background colour (the thumb's), a clear one the text colour.
QImage checkerboard(const QColor& set, const QColor& clear) {
    QImage pattern(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y) {
        const int bits = y % 2 == 0 ? 0x55 : 0xAA;
        for (int x = 0; x < 8; ++x) pattern.setPixelColor(x, y, (bits >> (7 - x)) & 1 ? set : clear);
    }
    return pattern;
}

// The ellipse a box of pixels holds, outline included (the pen of an
// aliased ellipse reaches one pixel past the rectangle it is given).
void drawEllipseIn(QPainter& painter, const QRect& box) { painter.drawEllipse(box.adjusted(0, 0, -1, -1)); }

}  // namespace

CustomSlider::CustomSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {
    SetColor(QColor(255, 0, 0));
}

void CustomSlider::SetColor(const QColor& colour) {
    thumbColor_ = colour;
    thumbOutline_ = patternColor_ = frameColor_ = endColor_ = QColor(0, 255, 0);
    solidBrush_ = QBrush(thumbColor_);
    patternBrush_ = QBrush(checkerboard(thumbColor_, patternColor_));
    update();
}

QRect CustomSlider::thumbRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

// The thumb's centre travels from one end of the channel to the other; the
// channel runs across the thumb's middle.
QRect CustomSlider::channelRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect thumb = thumbRect();
    if (orientation() == Qt::Horizontal) {
        const int half = thumb.width() / 2;
        return {groove.left() + half, thumb.center().y() - channelThickness / 2,
                groove.width() - 2 * half, channelThickness};
    }
    const int half = thumb.height() / 2;
    return {thumb.center().x() - channelThickness / 2, groove.top() + half, channelThickness,
            groove.height() - 2 * half};
}

bool CustomSlider::minimumAtStart() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return !option.upsideDown;
}

// The circles sit at the two ends of the track, on the side away from the
// ticks: top or left by default, bottom or right with ticks above or left.
QRect CustomSlider::minimumEndBox() const {
    const int w = width(), h = height();
    const bool ticksBefore = tickPosition() == TicksAbove;  // TicksLeft is the same value
    QRect start, end;
    if (orientation() == Qt::Horizontal) {
        const int y = ticksBefore ? h - 8 : 1;
        start = {1, y, circleSize, circleSize};
        end = {w - 8, y, circleSize, circleSize};
    } else {
        const int x = ticksBefore ? w - 8 : 1;
        start = {x, 1, circleSize, circleSize};
        end = {x, h - 8, circleSize, circleSize};
    }
    return minimumAtStart() ? start : end;
}

QRect CustomSlider::maximumEndBox() const {
    const QRect minimum = minimumEndBox();
    if (orientation() == Qt::Horizontal)
        return {minimum.left() == 1 ? width() - 8 : 1, minimum.top(), circleSize, circleSize};
    return {minimum.left(), minimum.top() == 1 ? height() - 8 : 1, circleSize, circleSize};
}

void CustomSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(backgroundRole()));
    drawChannel(painter);
    drawTicks(painter);
    drawThumb(painter);
    drawEndCircles(painter);
}

// The track bar's own sunken channel, then the frame one pixel inside it.
void CustomSlider::drawChannel(QPainter& painter) const {
    const QRect channel = channelRect();
    painter.fillRect(channel, palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(channel.topLeft(), channel.topRight());
    painter.drawLine(channel.topLeft(), channel.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(channel.bottomLeft(), channel.bottomRight());
    painter.drawLine(channel.topRight(), channel.bottomRight());

    const QRect frame = channel.adjusted(1, 1, -1, -1);
    painter.setPen(frameColor_);
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(patternColor_);
    painter.drawLine(frame.bottomLeft() + QPoint(1, 0), frame.bottomRight());
    painter.drawLine(frame.topRight() + QPoint(0, 1), frame.bottomRight());
}

void CustomSlider::drawTicks(QPainter& painter) const {
    if (tickPosition() == NoTicks) return;
    const int interval = tickInterval() > 0 ? tickInterval() : qMax(1, pageStep());
    const QRect channel = channelRect(), thumb = thumbRect();
    const bool horizontal = orientation() == Qt::Horizontal;
    const int span = horizontal ? channel.width() - 1 : channel.height() - 1;
    painter.setPen(palette().color(QPalette::WindowText));
    for (int v = minimum(); v <= maximum(); v += interval) {
        const int along = QStyle::sliderPositionFromValue(minimum(), maximum(), v, span, !minimumAtStart());
        if (horizontal) {
            const int x = channel.left() + along;
            if (tickPosition() & TicksAbove) painter.drawLine(x, thumb.top() - 4, x, thumb.top() - 2);
            if (tickPosition() & TicksBelow) painter.drawLine(x, thumb.bottom() + 2, x, thumb.bottom() + 4);
        } else {
            const int y = channel.top() + along;
            if (tickPosition() & TicksLeft) painter.drawLine(thumb.left() - 4, y, thumb.left() - 2, y);
            if (tickPosition() & TicksRight) painter.drawLine(thumb.right() + 2, y, thumb.right() + 4, y);
        }
        if (v > maximum() - interval) break;  // no overflow near INT_MAX
    }
}

// Dragged, the thumb takes the checkerboard, its phase fixed to the thumb's
// right and top edges as the pattern brush's origin is.
void CustomSlider::drawThumb(QPainter& painter) const {
    const QRect thumb = thumbRect();
    painter.save();
    painter.setPen(QPen(thumbOutline_, 1));
    if (isSliderDown()) {
        painter.setBrush(patternBrush_);
        painter.setBrushOrigin((thumb.right() + 1) % 8, thumb.top() % 8);
    } else {
        painter.setBrush(solidBrush_);
    }
    drawEllipseIn(painter, thumb);
    painter.restore();
}

void CustomSlider::drawEndCircles(QPainter& painter) const {
    painter.save();
    painter.setPen(QPen(thumbColor_, 1));
    painter.setBrush(Qt::white);
    drawEllipseIn(painter, minimumEndBox());
    painter.setBrush(endColor_);
    drawEllipseIn(painter, maximumEndBox());
    painter.restore();
}
