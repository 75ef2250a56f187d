/*
 * Finds the X connection through Qt's native interface, adds VisibilityChange to the window's
 * event mask, and installs itself as a native event filter so that VisibilityNotify events for
 * that window set covered_. The constructor returns early when there is no X connection or the
 * attributes cannot be read, leaving the filter uninstalled and covered_ false. The destructor
 * removes the filter only while the application object still exists.
 */
#include "platform/CoverWatch.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

xcb_connection_t* xConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

CoverWatch::CoverWatch(QWindow& window) {
    xcb_connection_t* connection = xConnection();
    if (!connection) return;
    window_ = unsigned(window.winId());
    // Event masks are per client, and Qt is this client: add ours to what
    // Qt selected rather than replace it.
    auto* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window_), nullptr);
    if (!attributes) return;
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    std::free(attributes);
    xcb_change_window_attributes(connection, window_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CoverWatch::~CoverWatch() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CoverWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit of response_type marks an event sent by another client; masking it off lets
    // those events count as well.
    if ((event->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY) return false;
    const auto* visibility = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
    // Any other state, unobscured or partly obscured, clears covered_ again.
    if (visibility->window == window_)
        covered_ = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
    return false;  // Qt may want it too
}
