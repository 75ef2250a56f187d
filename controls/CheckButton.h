#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

// A check box that draws itself: a round indicator in the checked or the
// unchecked colour (or one of two icons when both are set), the caption
// beside it, and a highlighted rounded box while the mouse is over it.
// A click toggles the state first, so a handler connected to clicked()
// already sees the new state and may set it again (radio groups do).
class CheckButton : public QAbstractButton {
public:
    explicit CheckButton(QWidget* parent = nullptr);

    void setCheck(bool checked, bool redraw = true);

    // From a tri-state value: checked and partly checked both tick the box.
    void setCheckState(Qt::CheckState state);

    // Both icons replace the round indicator; each one's size is its own.
    void setIcons(const QPixmap& checkedIcon, const QPixmap& uncheckedIcon);
    void setColours(const QColor& checked, const QColor& unchecked);

    // Whether the caption sits left of the indicator.
    void setTextLeftOfIndicator(bool left);

    bool hover() const { return hover_; }
    // Where the indicator goes in a button of this size.
    QRect indicatorRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    bool bothIcons() const { return !checkedIcon_.isNull() && !uncheckedIcon_.isNull(); }
    QRect innerRect() const;
    void setHover(bool hover);
    void drawIndicator(QPainter& painter, const QRect& indicator, bool pressed) const;
    void drawCaption(QPainter& painter, QRect textRect, bool pressed) const;

    bool textLeft_ = false;
    bool hover_ = false;
    int indicatorSize_ = 15;
    QColor checkedColour_{0, 255, 0};
    QColor uncheckedColour_{0, 127, 0};
    QPixmap checkedIcon_, uncheckedIcon_;
};
