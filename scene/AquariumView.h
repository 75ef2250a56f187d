#pragma once

#include "platform/RandomSource.h"
#include "scene/AquariumScene.h"
#include "scene/FrameMeter.h"
#include "scene/FrameRate.h"
#include "scene/SoundService.h"
#include "settings/AquariumSettings.h"
#include "settings/FishPopulation.h"
#include "ui/BackgroundChoice.h"
#include "ui/RequestChannel.h"

#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

class BackgroundDialog;
class CoverWatch;
class MusicDialog;
class QOpenGLContext;
class QWidget;

// The native OpenGL window that fills the main frame. It owns the GL
// context, the 20 ms frame timer, the scene and the values the scene shares
// with the dialogs (the settings, the fish population, the background
// choice) and the random source, and polls the toolbar's request on every
// tick. Frames are drawn directly in the timer slot, so a tick's steps
// (frame, sound, request) always run in that order.
class AquariumView : public QWindow {
public:
    AquariumView();
    ~AquariumView() override;

    // Once the window exists: the context, the scene's start-up, the
    // floating windows, then the frame timer. `dialogOwner` is the frame
    // widget that the floating windows stay above; without one the view is
    // the screensaver's tank alone: no toolbar, dialogs, sound, cursors or
    // input, and the user's files left as they are. `pixels` is the size
    // the tank is laid out for (device pixels); the primary screen's when
    // empty.
    void initialize(QWidget* dialogOwner, QSize pixels = {});

    // One tick: a frame, the sound service, then the toolbar's request.
    void tick();

    // What the frame timer runs: a tick while the view is seen; else no
    // frame (nothing drawn, nothing moves) and a slower timer until it is
    // seen again.
    void timerTick();

    // Whether the view is on the screen now: exposed, not covered whole by
    // other windows, in a frame that is neither hidden nor minimised.
    bool seen() const;

    // Draws the frame rate in the bottom-left corner (--fps).
    void showFrameRate(bool on) { showFps_ = on; }

    // When the window goes: save the dialogs' settings, release the
    // pictures' textures while the context lives, then the context and the
    // floating dialogs; stop the timer.
    void teardown();

    // Writes what the dialogs hold to the settings file now: for the ways
    // out that end the program at once.
    void saveDialogSettings();

    // Draws one frame if there is a context; swaps when the window is shown.
    void paintFrame();

    // A new window size (device pixels). A height of 0 is taken as 1.
    void onSize(int cx, int cy);

    // Declared before the scene, which reads them from its construction on.
    AquariumSettings settings;
    FishPopulation population;
    BackgroundChoice background;  // what the frame shows until the Custom Background dialog exists
    platform::RandomSource random;
    AquariumScene scene{settings, population, background, random};

    // The toolbar's request code and the floating dialogs; null until they
    // exist (and for good when the start-up was abandoned).
    RequestChannel* toolbar = nullptr;
    MusicDialog* musicDialog = nullptr;
    BackgroundDialog* backgroundDialog = nullptr;
    // The built-in music loop, serviced once per tick after the frame; made
    // by initialize().
    std::unique_ptr<SoundService> sound;

    QOpenGLContext* context() const { return context_.get(); }
    bool timerActive() const { return frameTimer_.isActive(); }
    int timerInterval() const { return frameTimer_.interval(); }

    // The frame timer's period while the view is seen, and while it is not:
    // slow enough to cost nothing, quick enough to resume at once to the eye.
    static constexpr int kFrameInterval = 20;
    static constexpr int kHiddenInterval = 250;

protected:
    void exposeEvent(QExposeEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    bool setUpContext();
    void createFloatingWindows(QWidget* owner, QSize screen);
    void serviceSoundAndRequest();
    void recordMouse(QMouseEvent* event);
    void leftPress(QMouseEvent* event);
    void updateCursor();

    int drawRandom() { return random.draw(); }

    std::unique_ptr<QOpenGLContext> context_;
    WaveLoopPlayer loopPlayer_;
    QTimer frameTimer_;
    FrameMeter frameMeter_;
    FrameRate frameRate_;
    bool showFps_ = false;
    bool interactive_ = true;
    QWidget* frame_ = nullptr;
    std::unique_ptr<CoverWatch> cover_;
    bool leftHeld_ = false;
    // What the last press changed, while no other mouse event has come since:
    // a double click that follows takes it back.
    struct BeforePress {
        std::int32_t mouseX = 0, mouseY = 0;
        bool buttonDown = false, feedRequest = false, pressedCursor = false;
    };
    BeforePress beforePress_;
    bool pressJustCame_ = false;
    // The modes' pressed cursor shows from a press until the release, or in
    // Touch mode until the pick pass takes the click.
    bool pressedCursor_ = false;
};
