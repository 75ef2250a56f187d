#include "app/CMainFrame.h"

#include "platform/TempPathError.h"
#include "resources/ProgramName.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

bool dialogShown() {
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::Dialog) return true;
    return false;
}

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
    // (a child of the frame) and the dialogs too.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // Tab, not click: a click on the toolbar, which takes no keyboard,
    // would otherwise hand it to the frame and take it from the view.
    setFocusPolicy(Qt::TabFocus);
    // A click on the toolbar makes Qt ask for the keyboard for the frame's
    // own window: that one activation hands it back to the view. Any other
    // (the window manager, a tool, a dialog that closes) gives it to the
    // aquarium, where Escape ends the program.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        if (!now || now != windowHandle()) return;
        if (clickActivation_) {
            clickActivation_ = false;
            // A dialog the click opened keeps the keyboard it asked for.
            if (!dialogShown()) view_.requestActivate();
            return;
        }
        toolbarClickedLast_ = false;
    });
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
    // The toolbar, laid over the view: its clicks are watched for the
    // Escape rule. The dialogs are windows of their own and are left out.
    for (QWidget* child : findChildren<QWidget*>())
        if (child != container_ && child->window() == this) child->installEventFilter(this);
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
    if (event->type() == QEvent::MouseButtonPress) {
        toolbarClickedLast_ = watched != &view_;
        clickActivation_ = toolbarClickedLast_ && QGuiApplication::focusWindow() != windowHandle();
        // A press in the tank gives it the keyboard, as at the start.
        if (watched == &view_ && container_ && !container_->hasFocus())
            container_->setFocus(Qt::MouseFocusReason);
    }
    // X sends keys to the window under the pointer when it lies inside the
    // one with the keyboard: the toolbar gets them while the pointer rests
    // on it, and they are the aquarium's all the same.
    if (isEscape(event) && !toolbarClickedLast_) endAtOnce();
    return QWidget::eventFilter(watched, event);
}

void CMainFrame::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !toolbarClickedLast_) endAtOnce();
    QWidget::keyPressEvent(event);
}
