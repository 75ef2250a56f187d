#pragma once

#include <QRect>

#include <string>

// A plain black X window of the test's own, as a screensaver daemon makes
// one for its hack. Xlib stays in its own file: its macros (None, Bool)
// clash with the test framework's names.
class HostWindow {
public:
    // `fullScreen` asks the window manager for the full-screen state.
    HostWindow(const std::string& display, QRect area, bool fullScreen = false);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    bool made() const { return display_ && window_; }
    std::string id() const;  // "0x..."
    void resize(int width, int height);

private:
    void* display_ = nullptr;
    unsigned long window_ = 0;
};
