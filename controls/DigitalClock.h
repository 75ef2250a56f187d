#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>

// A time of day in slanted seven-segment digits, hh:mm:ss. It has no timer
// and no idea of the time: its owner feeds it. Every change renders into an
// off-screen surface that painting only copies, so it never flickers. The
// surface comes into being at the first paint; until then changes are only
// stored.
class DigitalClock : public QWidget {
public:
    explicit DigitalClock(QWidget* parent = nullptr);

    void SetBackColor(const QColor& colour);
    void SetForeColor(const QColor& colour);
    void SetTime(int hours, int minutes, int seconds);
    void Redraw();

    // 0 left, 1 centred, 2 right.
    void setAlignment(int alignment) { alignment_ = alignment; }

    QColor foreColor() const { return foreColor_; }
    QColor backColor() const { return backColor_; }
    int margin() const { return margin_; }
    int digitWidth() const { return digitWidth_; }
    int originX() const { return originX_; }
    int gap() const { return gap_; }
    bool hasSurface() const { return surface_.has_value(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void drawDigit(QPainter& painter, int value, int x) const;
    void drawColon(QPainter& painter, int x) const;

    QColor foreColor_, backColor_;
    std::optional<QImage> surface_;
    int alignment_ = 1;
    int digitWidth_ = 0;
    int hours_ = 0, minutes_ = 0, seconds_ = 0;
    int gap_ = 5;
    int originX_ = 10;
    int margin_ = 4;
};
