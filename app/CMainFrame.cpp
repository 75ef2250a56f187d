#include "app/CMainFrame.h"

#include "platform/TempPathError.h"
#include "resources/ProgramName.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

namespace {

bool isEscape(QEvent* event) {
    return event->type() == QEvent::KeyPress &&
           static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

}  // namespace

CMainFrame::CMainFrame(bool windowed)
    : QWidget(nullptr, windowed ? Qt::Window : Qt::Window | Qt::FramelessWindowHint),
      windowed_(windowed) {
    setWindowTitle(programName);
    setAttribute(Qt::WA_NoSystemBackground);
    // A palette, not a style sheet: a style sheet would reach the toolbar
    // and the dialogs too, which are windows of their own over the frame.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setFocusPolicy(Qt::StrongFocus);
}

CMainFrame::~CMainFrame() {
    view_.removeEventFilter(this);
}

void CMainFrame::create() {
    if (!platform::checkTempDirectory(this)) return;
    container_ = QWidget::createWindowContainer(&view_, this);
    container_->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(container_);
    view_.installEventFilter(this);
    // The view's start-up needs its native window, so the frame gets its own first.
    container_->winId();
    // The tank is laid out for the size it is shown at.
    view_.initialize(this, windowed_ ? kWindowSize * devicePixelRatio() : QSize());
}

void CMainFrame::showOnPrimaryScreen() {
    // Without a window manager, full screen alone leaves a 640 x 480 window:
    // take the screen's geometry first.
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
    showFullScreen();
    if (container_) container_->setFocus();
    activateWindow();
}

void CMainFrame::showInWindow() {
    resize(kWindowSize);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area(QPoint(0, 0), kWindowSize);
        area.moveCenter(screen->availableGeometry().center());
        move(area.topLeft());
    }
    show();
    if (container_) container_->setFocus();
    activateWindow();
}

void CMainFrame::resizeEvent(QResizeEvent*) {
    if (container_) container_->setGeometry(rect());
}

void CMainFrame::focusInEvent(QFocusEvent*) {
    if (container_) container_->setFocus();
}

// Escape ends the program at once, without tearing anything down; only the
// dialogs' settings are written first, so that no change is lost.
void CMainFrame::endAtOnce() {
    view_.saveDialogSettings();
    std::fflush(nullptr);
    std::_Exit(0);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &view_ && isEscape(event)) endAtOnce();
    return QWidget::eventFilter(watched, event);
}

void CMainFrame::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) endAtOnce();
    QWidget::keyPressEvent(event);
}
