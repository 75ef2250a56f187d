#pragma once

#include <QBrush>
#include <QColor>
#include <QSlider>

// A track bar that paints itself: an elliptic thumb (solid while at rest, a
// one-pixel checkerboard of the thumb colour and green while dragged), a
// one-colour 3-D frame inside the channel, and two 7 x 7 circles marking
// the ends of the track on the side away from the tick marks: white at the
// minimum end, the end colour at the maximum. Range, keys and mouse are
// QSlider's.
class CustomSlider : public QSlider {
public:
    explicit CustomSlider(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

    // The thumb's colour; the outline, checkerboard, frame and end colours
    // become green.
    void SetColor(const QColor& colour);

    QColor thumbColor() const { return thumbColor_; }
    QColor endColor() const { return endColor_; }
    // Where the parts go at the present size, value and style.
    QRect thumbRect() const;
    QRect channelRect() const;
    // The boxes of the circles at the minimum and at the maximum end.
    QRect minimumEndBox() const;
    QRect maximumEndBox() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void drawChannel(QPainter& painter) const;
    void drawTicks(QPainter& painter) const;
    void drawThumb(QPainter& painter) const;
    void drawEndCircles(QPainter& painter) const;
    bool minimumAtStart() const;  // left or top

    QColor thumbColor_, thumbOutline_, patternColor_, frameColor_, endColor_;
    QBrush solidBrush_, patternBrush_;
};
