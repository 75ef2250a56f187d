/*
 * Paints a flat button whole on each paint event. It draws the background by hover or press, the
 * optional edge, then the icon and caption in the space left. Hover is tracked from mouse moves
 * and cleared on leaving or losing focus. The setters store their values and ask for a repaint.
 */
#include "controls/IconButton.h"

#include "controls/DisabledText.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>

IconButton::IconButton(QWidget* parent) : QAbstractButton(parent) {
    normalBack_ = hoverBack_ = palette().color(QPalette::Button);
    normalText_ = hoverText_ = palette().color(QPalette::ButtonText);
    // Mouse tracking delivers moves with no button held, which the hover look needs.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void IconButton::setIcon(const QPixmap& hoverIcon, const QPixmap& normalIcon, int width,
                         int height) {
    hoverIcon_ = hoverIcon;
    normalIcon_ = normalIcon.isNull() ? hoverIcon : normalIcon;
    // Sizes are stored in one byte each and wrap above 255: 300 becomes 44.
    iconWidth_ = static_cast<std::uint8_t>(width);
    iconHeight_ = static_cast<std::uint8_t>(height);
    repaint();
}

void IconButton::setEdge(bool edge) {
    edge_ = edge;
    update();
}

QSize IconButton::sizeHint() const {
    const QSize caption = fontMetrics().size(Qt::TextSingleLine, text());
    // A 60 x 16 caption with a 16 x 16 icon gives 88 x 24; with no icon set, the icon size counts
    // as 0.
    return {caption.width() + iconWidth_ + 12, qMax(caption.height(), int(iconHeight_)) + 8};
}

// Sunken when pressed: shadow on the top and left lines, highlight on the
// bottom and right ones. Raised swaps the two colours.
void IconButton::drawEdge(QPainter& painter, bool pressed) const {
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    const QColor topLeft = pressed ? shadow : highlight;
    const QColor bottomRight = pressed ? highlight : shadow;
    const int w = width(), h = height();
    painter.fillRect(0, 0, w, 1, topLeft);
    painter.fillRect(0, 0, 1, h, topLeft);
    // The bottom and right strips are filled last, so they take the top-right and bottom-left
    // corner pixels.
    painter.fillRect(0, h - 1, w, 1, bottomRight);
    painter.fillRect(w - 1, 0, 1, h, bottomRight);
}

void IconButton::paintEvent(QPaintEvent*) {
    // Qt's backing store is the off-screen buffer: the button never flickers.
    QPainter painter(this);
    const bool pressed = isDown();
    const bool lit = hover_ || pressed;
    const QRect item = rect();
    painter.fillRect(item, lit ? hoverBack_ : normalBack_);
    // The edge is drawn only with edge_ set and while hovered or pressed.
    if (edge_ && (pressed || hover_)) drawEdge(painter, pressed);

    const QString caption = text();
    QRect textRect = item;
    const QPixmap& icon = lit ? hoverIcon_ : normalIcon_;
    if (!icon.isNull()) {
        // Alone in an 88-wide button, a 16-wide icon starts at 36. With a caption it starts 3
        // pixels in, and the caption is centred in what is left after it.
        int x = (item.width() - iconWidth_) / 2;
        if (!caption.isEmpty()) {
            x = item.left() + 3;
            textRect.setLeft(textRect.left() + iconWidth_ + 3);
        }
        QPoint at(x, (item.height() - iconHeight_) / 2);
        if (pressed) at += QPoint(1, 1);
        // A disabled button draws the icon through QIcon's disabled mode.
        if (isEnabled())
            painter.drawPixmap(at, icon);
        else
            painter.drawPixmap(at, QIcon(icon).pixmap(icon.size(), QIcon::Disabled));
    }

    if (caption.isEmpty()) return;
    if (pressed) textRect.translate(1, 1);
    painter.setFont(font());
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    if (isEnabled()) {
        painter.setPen(lit ? hoverText_ : normalText_);
        painter.drawText(textRect, flags, caption);
    } else {
        // Disabled captions ignore the hover and normal text colours.
        drawDisabledText(painter, palette(), textRect, flags, caption);
    }
}

void IconButton::setHover(bool hover) {
    if (hover_ == hover) return;
    hover_ = hover;
    update();
}

void IconButton::mouseMoveEvent(QMouseEvent* event) {
    QAbstractButton::mouseMoveEvent(event);
    // Dragged in from elsewhere with the button held: no hover look.
    if ((event->buttons() & Qt::LeftButton) && !hover_) return;
    // While the left button is held the button keeps the mouse (Qt's
    // implicit grab) but loses its hover look outside.
    setHover(rect().contains(event->position().toPoint()));
}

void IconButton::leaveEvent(QEvent* event) {
    setHover(false);
    QAbstractButton::leaveEvent(event);
}

void IconButton::focusOutEvent(QFocusEvent* event) {
    setHover(false);
    QAbstractButton::focusOutEvent(event);
}
