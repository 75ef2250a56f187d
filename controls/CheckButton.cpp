/*
 * Draws a checkable button by hand: a round coloured indicator, or a pair of pixmaps, beside a
 * word-wrapped caption, on a plain or hover-highlighted face. paintEvent works out the layout
 * through innerRect and indicatorRect, then hands the pressed state to drawIndicator and
 * drawCaption, which both shift their drawing one pixel down and right while the button is held.
 * The hover_ flag is kept by mouseMoveEvent and leaveEvent through setHover, which redraws only
 * when the flag changes. Icon and colour setters repaint at once, while the caption side only
 * schedules an update.
 */
#include "controls/CheckButton.h"

#include "controls/DisabledText.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>

// Mouse tracking is needed so that mouseMoveEvent arrives without a button held, which is what
// keeps the hover highlight current.
CheckButton::CheckButton(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CheckButton::setCheck(bool checked, bool redraw) {
    setChecked(checked);
    if (redraw) repaint();
}

// A partially checked state counts as checked, because only Qt::Unchecked clears the button.
void CheckButton::setCheckState(Qt::CheckState state) { setChecked(state != Qt::Unchecked); }

void CheckButton::setIcons(const QPixmap& checkedIcon, const QPixmap& uncheckedIcon) {
    checkedIcon_ = checkedIcon;
    uncheckedIcon_ = uncheckedIcon;
    repaint();
}

void CheckButton::setColours(const QColor& checked, const QColor& unchecked) {
    checkedColour_ = checked;
    uncheckedColour_ = unchecked;
    repaint();
}

void CheckButton::setTextLeftOfIndicator(bool left) {
    textLeft_ = left;
    update();
}

// The indicator is the pixmap width when both icons are set, and indicatorSize_ otherwise. For
// example, a 16 px indicator with 60 x 14 text gives 16 + 60 + 12 = 88 by max(16, 14) + 8 = 24.
QSize CheckButton::sizeHint() const {
    const int s = bothIcons() ? checkedIcon_.width() : indicatorSize_;
    const QSize text = fontMetrics().size(0, this->text());
    return {s + text.width() + 12, qMax(s, text.height()) + 8};
}

// The item rectangle less 3 pixels all round (the focus rectangle sits
// 2 pixels in).
QRect CheckButton::innerRect() const { return rect().adjusted(3, 3, -3, -3); }

// The square is centred in the inner rectangle's height and then moved 2 px down. At a height of
// 24 and s = 16, the inner top is 3 and the bottom plus one is 21, so (21 - 16 - 3) / 2 + 2 = 3.
// With textLeft_ set, the square sits at the inner right edge.
QRect CheckButton::indicatorRect() const {
    const QRect inner = innerRect();
    const int s = bothIcons() ? checkedIcon_.width() : indicatorSize_;
    const int top = inner.top(), bottom = inner.bottom() + 1;
    const int left = textLeft_ ? inner.right() + 1 - s : inner.left();
    return {left, (bottom - s - top) / 2 + 2, s, s};
}

void CheckButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool pressed = isDown();
    // The half-pixel inset puts the 1 px black pen on pixel centres, so the rounded frame stays
    // inside the widget.
    if (hover_) {
        painter.setPen(Qt::black);
        painter.setBrush(palette().color(QPalette::Light));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    } else {
        painter.fillRect(rect(), palette().color(QPalette::Button));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }

    const QRect inner = innerRect();
    const QRect indicator = indicatorRect();
    QRect textRect = inner;
    // The caption takes the rest of the inner rectangle, with a 3 px gap on whichever side the
    // indicator is on.
    if (textLeft_)
        textRect.setRight(indicator.left() - 1 - 3);
    else
        textRect.setLeft(indicator.right() + 1 + 3);

    drawIndicator(painter, indicator, pressed);
    drawCaption(painter, textRect, pressed);
}

void CheckButton::drawIndicator(QPainter& painter, const QRect& indicator, bool pressed) const {
    const QPoint shift = pressed ? QPoint(1, 1) : QPoint(0, 0);
    // Icons are drawn at the top edge (y 0), not at the indicator's centred top. A disabled button
    // gets QIcon's Disabled rendering of the same pixmap.
    if (bothIcons()) {
        const QPixmap& icon = isChecked() ? checkedIcon_ : uncheckedIcon_;
        const QPoint at = QPoint(indicator.left(), 0) + shift;
        if (isEnabled())
            painter.drawPixmap(at, icon);
        else
            painter.drawPixmap(at, QIcon(icon).pixmap(icon.size(), QIcon::Disabled));
        return;
    }
    const QColor fill = !isEnabled()   ? palette().color(QPalette::Dark)
                        : isChecked() ? checkedColour_
                                      : uncheckedColour_;
    const QRect square = indicator.translated(shift);
    painter.setBrush(fill);
    painter.setPen(Qt::black);
    // Draws a black outline, then a ring in the unchecked colour one pixel inside it, over the
    // fill.
    painter.drawEllipse(square.adjusted(0, 0, -1, -1));
    painter.setPen(uncheckedColour_);
    painter.drawEllipse(square.adjusted(1, 1, -2, -2));
}

void CheckButton::drawCaption(QPainter& painter, QRect textRect, bool pressed) const {
    const QString caption = text();
    if (caption.isEmpty()) return;
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    if (pressed) textRect.translate(1, 1);
    painter.setFont(font());
    if (isEnabled()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(textRect, flags, caption);
    } else {
        drawDisabledText(painter, palette(), textRect, flags, caption);
    }
}

void CheckButton::setHover(bool hover) {
    if (hover_ == hover) return;
    hover_ = hover;
    update();
}

void CheckButton::mouseMoveEvent(QMouseEvent* event) {
    // While the left button is held and hover_ is false, hover is not recomputed, so a press
    // dragged in from outside does not light the button. Once lit, moving out clears it.
    if (!((event->buttons() & Qt::LeftButton) && !hover_))
        setHover(rect().contains(event->position().toPoint()));
    QAbstractButton::mouseMoveEvent(event);
}

void CheckButton::leaveEvent(QEvent* event) {
    setHover(false);
    QAbstractButton::leaveEvent(event);
}
