#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

#include <cstdint>

// A flat push button that draws itself: an optional icon left of its
// caption (centred when there is no caption), a raised edge while the mouse
// is over it and a sunken one while it is pressed, and a one-pixel shift of
// icon and caption when pressed. Never draws a focus rectangle.
class IconButton : public QAbstractButton {
public:
    explicit IconButton(QWidget* parent = nullptr);

    // The icons are drawn at their own size and placed as if they were
    // `width` x `height`. A null normal icon uses the hover icon for both
    // states.
    void setIcon(const QPixmap& hoverIcon, const QPixmap& normalIcon, int width, int height);

    // Whether the raised (hover) and sunken (pressed) edges are drawn.
    void setEdge(bool edge);

    bool edge() const { return edge_; }
    bool hover() const { return hover_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    void setHover(bool hover);
    void drawEdge(QPainter& painter, bool pressed) const;

    bool edge_ = true;
    bool hover_ = false;
    QPixmap hoverIcon_, normalIcon_;
    std::uint8_t iconHeight_ = 0, iconWidth_ = 0;
    // Both states take the system button colours, so hovering alone changes
    // nothing but the edge.
    QColor normalBack_, normalText_, hoverBack_, hoverText_;
};
