#include "scene/AquariumView.h"

#include "platform/CoverWatch.h"
#include "platform/MessageBox.h"
#include "resources/ProgramImages.h"
#include "scene/FpsOverlay.h"
#include "scene/RequestPolling.h"
#include "settings/SettingsFile.h"
#include "ui/BackgroundDialog.h"
#include "ui/MusicDialog.h"
#include "ui/ToolbarDialog.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

QSurfaceFormat viewFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    // Fixed-function drawing and display lists need a compatibility context.
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setDepthBufferSize(24);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    // The frame timer paces the frames; a swap must never wait for a refresh.
    format.setSwapInterval(0);
    return format;
}

QSize screenPixels() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {1024, 768};
    return screen->geometry().size() * screen->devicePixelRatio();
}

}  // namespace

AquariumView::AquariumView() {
    setSurfaceType(QSurface::OpenGLSurface);
    setFormat(viewFormat());
    frameTimer_.setTimerType(Qt::PreciseTimer);
    frameTimer_.setInterval(kFrameInterval);
    QObject::connect(&frameTimer_, &QTimer::timeout, this, [this] { timerTick(); });
}

AquariumView::~AquariumView() { teardown(); }

void AquariumView::initialize(QWidget* dialogOwner, QSize pixels) {
    create();
    cover_ = std::make_unique<CoverWatch>(*this);
    const QSize size = pixels.isEmpty() ? screenPixels() : pixels;
    frame_ = dialogOwner;
    interactive_ = dialogOwner != nullptr;
    scene.readOnly = !interactive_;
    // MARLUNE_BACKGROUND_LAYER=0 draws the whole background every frame, for
    // benchmarks to compare.
    const char* layer = std::getenv("MARLUNE_BACKGROUND_LAYER");
    scene.backgroundLayer = !(layer && std::string(layer) == "0");
    const bool started = setUpContext() && scene.startup(size.width(), size.height());
    if (!interactive_) {
        frameTimer_.start();
        return;
    }
    sound = std::make_unique<SoundService>(settings, loopPlayer_, scene.unpackDir);
    if (started) createFloatingWindows(dialogOwner, size);

    frameTimer_.start();
}

// The toolbar, shown in the frame's top-left corner over the view, and
// the two dialogs, hidden until the toolbar asks for them. The dialogs own
// the user's music and picture choices from now on.
void AquariumView::createFloatingWindows(QWidget* owner, QSize screen) {
    const auto randomNumber = [this] { return drawRandom(); };
    auto* strip = new ToolbarDialog(owner, population, randomNumber);
    strip->move(0, 0);
    strip->raise();
    strip->show();
    toolbar = strip;

    musicDialog = new MusicDialog(owner, {randomNumber, settingsFilePath});
    sound->followMusic(musicDialog->choice());

    BackgroundDialog::Setup pictures;
    pictures.screen = screen;
    pictures.surfaceAspect = double(scene.pictureScale) / 40;
    pictures.runWithContext = [this](const std::function<void()>& work) {
        if (context_ && context_->makeCurrent(this)) work();
    };
    pictures.random = randomNumber;
    pictures.textureReleased = [this](GLuint texture) { scene.forgetTexture(texture); };
    pictures.settingsFile = settingsFilePath;
    backgroundDialog = new BackgroundDialog(owner, std::move(pictures));
    scene.readBackgroundFrom(backgroundDialog->choice());
}

bool AquariumView::setUpContext() {
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(format());
    if (!context->create() || context->isOpenGLES() ||
        context->format().profile() == QSurfaceFormat::CoreProfile) {
        platform::showMessage("ChoosePixelFormat failed");
        return false;
    }
    if (!context->makeCurrent(this)) {
        platform::showMessage("SetPixelFormat failed");
        return false;
    }
    context_ = std::move(context);
    return true;
}

void AquariumView::paintFrame() {
    if (!context_ || !context_->makeCurrent(this)) return;
    scene.drawFrame();
    if (showFps_) {
        frameRate_.frameDrawn(FrameRate::Clock::now());
        drawFpsOverlay(frameRate_.perSecond());
    }
    glFinish();
    if (!isExposed()) return;
    context_->swapBuffers(this);
    frameMeter_.swapped();
}

bool AquariumView::seen() const {
    if (!isExposed() || (cover_ && cover_->covered())) return false;
    // A child window need not hear that its frame was minimised or unmapped.
    const QWidget* frame = frame_ ? frame_->window() : nullptr;
    if (!frame) return true;
    const QWindow* frameWindow = frame->windowHandle();
    return frame->isVisible() && !frame->isMinimized() && frameWindow && frameWindow->isExposed();
}

// While no one sees the view, the timer only keeps the sound and the
// toolbar's request serviced, at a pace that costs nothing.
void AquariumView::timerTick() {
    const bool visible = seen();
    const int interval = visible ? kFrameInterval : kHiddenInterval;
    if (frameTimer_.interval() != interval) frameTimer_.setInterval(interval);
    if (visible) {
        tick();
        return;
    }
    frameRate_.restart();
    serviceSoundAndRequest();
}

void AquariumView::tick() {
    frameMeter_.tickStarted();
    paintFrame();
    serviceSoundAndRequest();
    if (backgroundDialog) frameMeter_.picturesLoading(backgroundDialog->loading());
    if (frameMeter_.frameDone()) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
}

void AquariumView::serviceSoundAndRequest() {
    if (sound) sound->serviceSound();
    if (pollRequest(scene.mode, toolbar, musicDialog, backgroundDialog)) {
        teardown();
        std::fflush(nullptr);
        std::_Exit(0);
    }
}

void AquariumView::saveDialogSettings() {
    if (musicDialog) musicDialog->saveNow();
    if (backgroundDialog) backgroundDialog->saveNow();
}

void AquariumView::teardown() {
    saveDialogSettings();
    if (backgroundDialog && context_ && context_->makeCurrent(this))
        backgroundDialog->releaseTextures();
    scene.readBackgroundFrom(background);
    if (context_) {
        context_->doneCurrent();
        context_.reset();
    }
    // The dialogs' choices go with them: nothing reads them from here on.
    if (sound) sound->forgetMusic();
    delete musicDialog;
    musicDialog = nullptr;
    delete backgroundDialog;
    backgroundDialog = nullptr;
    frameTimer_.stop();
}

void AquariumView::onSize(int cx, int cy) {
    if (cy == 0) cy = 1;
    if (context_ && context_->makeCurrent(this)) scene.resize(cx, cy);
}

// Seen again: draw at once and tick at the full rate from now on.
void AquariumView::exposeEvent(QExposeEvent*) {
    if (!seen()) return;
    paintFrame();
    if (frameTimer_.isActive() && frameTimer_.interval() != kFrameInterval)
        frameTimer_.start(kFrameInterval);
}

void AquariumView::resizeEvent(QResizeEvent*) {
    const qreal ratio = devicePixelRatio();
    onSize(qRound(width() * ratio), qRound(height() * ratio));
}

// Picking works in device pixels; Qt reports logical ones.
void AquariumView::recordMouse(QMouseEvent* event) {
    const QPointF p = event->position() * devicePixelRatio();
    scene.mouseX = qRound(p.x());
    scene.mouseY = qRound(p.y());
}

void AquariumView::mousePressEvent(QMouseEvent* event) {
    if (!interactive_) return;
    if (event->button() != Qt::LeftButton) return;  // the right button does nothing
    leftPress(event);
}

// Every click is kept until a pick pass takes it: the fish pick pass (its
// buttonDown), or in Feed mode the feed pass (its feedRequest). Releasing
// the button, however soon, does not take it back.
void AquariumView::leftPress(QMouseEvent* event) {
    beforePress_ = {scene.mouseX, scene.mouseY, scene.buttonDown, scene.feedRequest, pressedCursor_};
    pressJustCame_ = true;
    recordMouse(event);
    leftHeld_ = true;
    pressedCursor_ = true;
    scene.buttonDown = true;
    if (scene.mode == Feed) scene.feedRequest = true;
    updateCursor();
}

void AquariumView::mouseReleaseEvent(QMouseEvent* event) {
    if (!interactive_) return;
    if (event->button() != Qt::LeftButton) return;
    pressJustCame_ = false;
    leftHeld_ = false;
    // A click in Feed mode waits as the feed request, not for the fish.
    if (scene.mode == Feed) scene.buttonDown = false;
    // In Touch mode the pressed cursor stays until the pick pass takes the click.
    if (scene.mode == Feed || scene.mode == ZoomIn || scene.mode == ZoomOut) pressedCursor_ = false;
    updateCursor();
}

void AquariumView::mouseMoveEvent(QMouseEvent* event) {
    if (!interactive_) return;
    pressJustCame_ = false;
    updateCursor();
    recordMouse(event);
}

// The second click of a double click only updates the cursor: one flake,
// one touch, one zoom for it, never two. Qt hands a window the second press
// first and the double click right after it, with no frame in between, so
// the double click takes back what that press did.
void AquariumView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!interactive_) return;
    if (event->button() != Qt::LeftButton) return;
    if (pressJustCame_) {
        // A click still waiting for its pick pass is taken where it was made.
        if (beforePress_.buttonDown || beforePress_.feedRequest) {
            scene.mouseX = beforePress_.mouseX;
            scene.mouseY = beforePress_.mouseY;
        }
        scene.buttonDown = beforePress_.buttonDown;
        scene.feedRequest = beforePress_.feedRequest;
        pressedCursor_ = beforePress_.pressedCursor;
        pressJustCame_ = false;
    }
    updateCursor();
}

// Each interaction mode has its cursor, pressed and released; any other
// mode has the system's (a cursor set on the window stays until unset).
void AquariumView::updateCursor() {
    struct ModeCursors {
        std::int32_t mode;
        CursorId up, down;
    };
    static constexpr ModeCursors kCursors[] = {{Touch, CursorId::Touch, CursorId::TouchDown},
                                               {Feed, CursorId::Feed, CursorId::FeedDown},
                                               {ZoomIn, CursorId::ZoomIn, CursorId::ZoomInDown},
                                               {ZoomOut, CursorId::ZoomOut, CursorId::ZoomOutDown}};
    // The pick pass taking the click releases the cursor too.
    const bool pressed = pressedCursor_ && scene.buttonDown;
    for (const ModeCursors& c : kCursors) {
        if (c.mode == scene.mode) {
            setCursor(programCursor(pressed ? c.down : c.up));
            return;
        }
    }
    unsetCursor();
}
