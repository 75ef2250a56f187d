#include "app/SaverHost.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

xcb_connection_t* xConnection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* connection) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen ? screen->root : 0;
}

// How often the host's size is asked: the host sends us no events of its
// own, and a quarter second is soon enough after a screen change.
constexpr int kFollowInterval = 250;

}  // namespace

SaverHost::SaverHost() {
    follow_.setInterval(kFollowInterval);
    connect(&follow_, &QTimer::timeout, this, [this] { followHost(); });
}

SaverHost::~SaverHost() {
    // The view is a child of the host wrapper: take it out before either goes.
    view_.setParent(nullptr);
    delete host_;
}

QSize SaverHost::hostPixels() const {
    xcb_connection_t* connection = xConnection();
    if (!connection || !hostId_) return {};
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, hostId_), nullptr),
        &std::free);
    if (!reply) return {};
    return {reply->width, reply->height};
}

bool SaverHost::start(std::optional<unsigned long> window, bool showFps) {
    xcb_connection_t* connection = xConnection();
    if (!connection) {
        std::fputs("marlune: screensaver mode needs an X display\n", stderr);
        return false;
    }
    hostId_ = window ? xcb_window_t(*window) : rootWindow(connection);
    overRoot_ = hostId_ == rootWindow(connection);
    hostSize_ = hostPixels();
    if (hostSize_.isEmpty()) {
        std::fprintf(stderr, "marlune: no window 0x%lx to draw into\n", hostId_);
        return false;
    }

    const qreal ratio = view_.devicePixelRatio();
    const QRect area(QPoint(0, 0), (QSizeF(hostSize_) / ratio).toSize());
    if (overRoot_) {
        // A child of the root would be a top-level the window manager
        // frames; a bypassing window kept at the bottom of the stack lies
        // on the desktop instead.
        view_.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                       Qt::WindowStaysOnBottomHint | Qt::WindowTransparentForInput);
    } else {
        host_ = QWindow::fromWinId(WId(hostId_));
        view_.setParent(host_);
        view_.setFlags(Qt::WindowTransparentForInput);
    }
    view_.setGeometry(area);
    view_.showFrameRate(showFps);
    view_.initialize(nullptr, hostSize_);
    view_.show();
    if (overRoot_) view_.lower();
    follow_.start();
    return true;
}

void SaverHost::followHost() {
    const QSize size = hostPixels();
    if (size.isEmpty()) {
        // The daemon destroyed its window without ending us first.
        std::fflush(nullptr);
        std::_Exit(0);
    }
    if (size == hostSize_) return;
    hostSize_ = size;
    view_.setGeometry(QRect(QPoint(0, 0), (QSizeF(size) / view_.devicePixelRatio()).toSize()));
}
