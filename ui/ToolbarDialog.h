#pragma once

#include "controls/DigitalClock.h"
#include "controls/HyperlinkStatic.h"
#include "controls/IconButton.h"
#include "settings/FishPopulation.h"
#include "ui/ControlIds.h"
#include "ui/ModeMarker.h"
#include "ui/RequestChannel.h"

#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

// The strip along the top of the screen: eight buttons, a clock, the title
// and the help link, on a bitmap that also gives the window its shape. The
// buttons only leave a request code for the view to pick up on its next
// tick; Add Fish alone acts at once and runs the Fish Settings dialog.
// A native child of `owner` (the frame), laid over the view at its top-left.
class ToolbarDialog : public QWidget, public RequestChannel {
public:
    // Add Fish's dialog changes `population`.
    // Random fish counts of the Fish Settings window come from `random`.
    ToolbarDialog(QWidget* owner, FishPopulation& population, std::function<int()> random = {});

    // The 500 ms tick: the clock shows the local time, green on black.
    void clockTick();

    // Marks the button of the mode in `requestCode` (Feed, Touch, ZoomIn or
    // ZoomOut) as pressed in; no button for any other code. The view may
    // change the code itself (to Idle, after a dialog opens), so the clock
    // tick calls this as well as every click.
    void showActiveMode();
    // The button marked as the mode in force, or none.
    IconButton* markedButton();

    // Runs the Fish Settings dialog, modally, over the owner.
    void addFish();

    IconButton* button(ToolbarControl id);
    DigitalClock& clock() { return clock_; }
    HyperlinkStatic& link() { return link_; }
    QLabel& title() { return title_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    struct ButtonLayout;
    static const std::array<ButtonLayout, 8> buttonLayouts;

    FishPopulation& population_;
    std::function<int()> random_;
    HyperlinkStatic link_;
    std::array<IconButton, 8> buttons_;
    DigitalClock clock_;
    QLabel title_;
    ModeMarker modeMarker_;
    IconButton* marked_ = nullptr;
    QImage background_;
    QTimer clockTimer_;
};
