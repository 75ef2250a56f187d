#pragma once

#include "scene/AquariumView.h"

#include <QWidget>

// The frameless top-level window that covers the primary screen and holds
// the OpenGL view, with the toolbar laid over its top-left corner. It
// carries the one global key rule: Escape pressed in the aquarium ends the
// program at once. The toolbar never takes the keyboard, so the rule
// follows the last click: after one on the toolbar, Escape does nothing
// until the tank is clicked or the keyboard comes back from elsewhere.
class CMainFrame : public QWidget {
public:
    // `windowed`: an ordinary framed window (--window) instead of the
    // frameless full-screen one.
    explicit CMainFrame(bool windowed = false);
    ~CMainFrame() override;

    // Creates the view and runs its start-up; without a temporary directory
    // it says so and stays an empty frame.
    void create();

    // Draws the frame rate in a corner (--fps); before create().
    void showFrameRate(bool on) { view_.showFrameRate(on); }

    // Covers the primary screen and gives the view the keyboard.
    void showOnPrimaryScreen();

    // The --window start: 1280 x 720, centred on the primary screen.
    void showInWindow();
    static constexpr QSize kWindowSize{1280, 720};

    // Saves the dialogs' settings and ends the process with status 0.
    [[noreturn]] void endAtOnce();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    AquariumView view_;
    QWidget* container_ = nullptr;
    bool windowed_ = false;
    bool toolbarClickedLast_ = false;
    bool clickActivation_ = false;  // one activation of the frame expected from it
};
