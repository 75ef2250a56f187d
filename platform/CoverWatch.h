#pragma once

#include <QAbstractNativeEventFilter>

class QWindow;

// Whether the X server calls a window fully covered. Qt's xcb backend
// reports a window exposed for as long as it is mapped, however many other
// windows lie over it; the server knows better and says so with
// VisibilityNotify, which this filter listens for. Without an X server (or
// under a compositing manager, which never calls a window covered) it
// keeps saying "not covered".
class CoverWatch : public QAbstractNativeEventFilter {
public:
    // Watches `window`, whose native window must exist already.
    explicit CoverWatch(QWindow& window);
    ~CoverWatch() override;

    bool covered() const { return covered_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    unsigned window_ = 0;
    bool covered_ = false;
};
