/*
 * Opens its own Xlib connection to the named display, makes and maps one plain black window on it,
 * and keeps the connection open while the object lives, since closing it would destroy the window;
 * id() and resize() work on that same window.
 */
#include "HostWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>

HostWindow::HostWindow(const std::string& display, QRect area, bool fullScreen) {
    Display* x = XOpenDisplay(display.c_str());
    // When the display cannot be opened, display_ and window_ stay null and zero, so made()
    // reports false.
    if (!x) return;
    display_ = x;
    const int screen = DefaultScreen(x);
    window_ = XCreateSimpleWindow(x, RootWindow(x, screen), area.x(), area.y(),
                                  unsigned(area.width()), unsigned(area.height()), 0,
                                  BlackPixel(x, screen), BlackPixel(x, screen));
    XStoreName(x, window_, "saver host");
    if (fullScreen) {
        Atom state = XInternAtom(x, "_NET_WM_STATE", False);
        Atom full = XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False);
        XChangeProperty(x, window_, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&full), 1);
    }
    XMapWindow(x, window_);
    // XSync waits until the server has handled every request, so the window exists once the
    // constructor returns.
    XSync(x, False);
}

HostWindow::~HostWindow() {
    if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

std::string HostWindow::id() const {
    char text[32];
    // Printed as hexadecimal with a "0x" prefix, such as "0x400001".
    std::snprintf(text, sizeof text, "0x%lx", window_);
    return text;
}

void HostWindow::resize(int width, int height) {
    auto* x = static_cast<Display*>(display_);
    XResizeWindow(x, window_, unsigned(width), unsigned(height));
    XSync(x, False);
}
