#pragma once

#include <QWidget>

// The mark laid over the toolbar button of the mode in force: the button
// looks pressed in (a sunken edge), tinted, with a bright bar along its
// foot. It takes no mouse input, so the button under it still hovers and
// clicks as before.
class ModeMarker : public QWidget {
public:
    explicit ModeMarker(QWidget* parent);

    // Over `button`'s place, or hidden for none.
    void markButton(const QWidget* button);

    static constexpr QRgb tint = qRgba(40, 140, 255, 80);
    static constexpr QRgb bar = qRgb(60, 200, 255);
    static constexpr int barHeight = 3;

protected:
    void paintEvent(QPaintEvent*) override;
};
