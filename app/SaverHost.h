#pragma once

#include "scene/AquariumView.h"

#include <QObject>
#include <QTimer>

#include <optional>

class QWindow;

// Screensaver mode: the tank alone, drawn into a window someone else owns
// (XScreenSaver's, by -window-id or XSCREENSAVER_WINDOW) as a child that
// fills it and follows its size, or over the whole root window (-root).
// The view takes no input: clicks and keys go through to the window below,
// which is how the screensaver daemon sees the user come back.
class SaverHost : public QObject {
public:
    SaverHost();
    ~SaverHost() override;

    // Starts drawing into `window`, or on the root window when none is
    // given. False, with a line on stderr, when that window does not exist.
    bool start(std::optional<unsigned long> window, bool showFps);

private:
    // The host window's size in device pixels; empty once it is gone.
    QSize hostPixels() const;
    void followHost();

    AquariumView view_;
    QWindow* host_ = nullptr;
    unsigned long hostId_ = 0;
    bool overRoot_ = false;
    QSize hostSize_;
    QTimer follow_;
};
