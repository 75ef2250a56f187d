#pragma once

#include "fish/FishPicking.h"
#include "fish/FishTank.h"
#include "fish/FoodFlakeDrawing.h"
#include "fish/TankBounds.h"
#include "platform/RandomSource.h"
#include "scene/BackgroundGradient.h"
#include "scene/BackgroundLayer.h"
#include "scene/BubbleStreams.h"
#include "scene/DrawnCells.h"
#include "scene/LayerInputs.h"
#include "scene/PictureCoverage.h"
#include "scene/RippleSurface.h"
#include "scene/TextureOpacity.h"
#include "settings/AquariumSettings.h"
#include "settings/FishPopulation.h"
#include "ui/BackgroundChoice.h"
#include "ui/RequestCode.h"

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <string>

// Everything the aquarium draws and animates, without the window around it:
// the view owns one, sets up its GL context, then hands it the screen size
// and calls drawFrame() on every tick. Tests drive it in an offscreen
// context the same way.
class AquariumScene {
public:
    // The scene reads what others own: the settings and the fish population
    // (which its start-up fills from the settings file), the Custom
    // Background dialog's choice, and the random source every random step
    // draws from. They must outlive the scene. The fish draw their random
    // start here.
    AquariumScene(AquariumSettings& settings, FishPopulation& population,
                  const BackgroundChoice& background, platform::RandomSource& random);

    // The one-time set-up that follows a working context, in its order.
    // Returns false when it had to stop early (no temporary directory); the
    // view then creates no floating windows.
    bool startup(int screenW, int screenH);

    // One frame, up to (not including) glFinish and the buffer swap.
    void drawFrame();

    // From now on the frame shows the choice `background` holds (the Custom
    // Background dialog's, once it exists); it must outlive the scene or
    // the next call.
    void readBackgroundFrom(const BackgroundChoice& background) { background_ = &background; }
    // A picture's texture was deleted: its name may come back for another.
    void forgetTexture(GLuint texture) {
        textureOpacity_.forget(texture);
        layer_.invalidate();
    }
    // The context is gone: the background layer's objects went with it.
    void contextLost() { layer_.abandon(); }

    // For a window of a new size: viewport and a 45-degree projection, and
    // the ripple surface's new size. Every frame sets its own viewport and
    // projection, so the lasting effect is on the ripples.
    void resize(int cx, int cy);

    // What the last frame left out because it would have changed no pixel.
    struct Shortcuts {
        bool background = false;  // the quad, where an opaque picture covers it
        bool fog = false;         // fog of density 0
        bool blending = false;    // blending of an opaque picture
        bool mipmaps = false;     // the picture's smaller levels, where none is sampled
    };
    const Shortcuts& lastShortcuts() const { return shortcuts_; }

    // What the last frame did with the background layer.
    struct LayerUse {
        bool used = false;    // the background came from the layer
        bool whole = false;   // all of the layer was drawn anew
        bool quad = false;    // the quad's uncovered strips were drawn anew
        int cells = 0;        // picture cells drawn anew
        bool mended = false;  // the fish left another normal: redrawn, and put behind them
    };
    const LayerUse& lastLayerUse() const { return layerUse_; }

    std::int32_t mode = Feed;
    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;
    bool buttonDown = false;
    bool feedRequest = false;

    std::int32_t screenWidth = 1680;
    std::int32_t screenHeight = 1050;
    TankBounds tankBounds{};
    float pictureScale = 49.9f;  // x scale of the background picture; its y scale is 40

    GLuint speciesTextures[kSpeciesCount] = {};
    GLuint backgroundTexture = 0;
    GLuint bubbleTexture = 0;
    std::unique_ptr<RippleSurface> ripples;  // made by the start-up
    FishTank fishTank;  // the fish, the food flakes and the pick strips
    BubbleStreams bubbles;  // as many as the settings' bubble count

    // Leave out drawing that provably changes no pixel. Tests turn it off
    // to compare the frame drawn both ways.
    bool skipHiddenWork = true;
    // Keep the background (quad and rippled picture) in an offscreen layer
    // and redraw there only what moved. Off, the frame draws all of it on
    // the screen. Both give the same pixels; tests and benchmarks compare.
    bool backgroundLayer = true;

    // The screensaver's start-up leaves the user's files alone: the
    // settings are read but never written, the artwork unpacked in memory.
    bool readOnly = false;

    std::string unpackDir;
    bool started = false;  // the whole start-up ran

private:
    // The frame's steps, in its order.
    void setProjection();
    void setCamera();
    void clearBuffers(bool colour);
    void setLightLevel();
    void drawBackground();
    void drawBackgroundQuad(const AquariumSettings& settings);
    void drawQuadInStrips(const AquariumSettings& settings, const UncoveredStrips& strips);
    void drawBackgroundLayer();
    void mendLayerBehindFish();
    void setFogLevel();
    void swimAndDrawFish();
    void rippleBackgroundPicture(bool draw);
    void dropRipple();
    void drawRippledPicture();
    void riseAndDrawBubbles();
    template <typename DrawCells>
    void drawRippledPicture(DrawCells drawCells);

    // The layer's steps.
    bool layerWanted();
    bool anyQuad() const;
    void leaveQuadState() const;
    QuadInputs quadInputs() const;
    PictureInputs pictureInputs();
    template <typename DrawCells>
    void drawPictureInLayer(DrawCells drawCells);
    void fallAndDrawFood();
    void runPickPass();

    bool pictureShown() const;
    GLuint pictureTexture() const;
    bool pictureOpaque();
    bool litColourOpaque(bool whiteAfterQuad = false) const;
    bool pictureFromFirstLevelOnly() const;

    AquariumSettings& settings_;
    FishPopulation& population_;
    const BackgroundChoice* background_;
    platform::RandomSource& random_;
    // The bubbles draw from a sequence of their own, so that the fish's
    // draws stay what they were without them.
    platform::RandomSource bubbleRandom_ = platform::RandomSource::seeded(1);

    FoodFlakeShape flakeShape_;
    FishPicking picking_;
    AutoGradient autoGradient_;
    TextureOpacity textureOpacity_;
    Shortcuts shortcuts_;
    BackgroundLayer layer_;
    DrawnCells drawnCells_;
    QuadInputs drawnQuad_;
    PictureInputs drawnPicture_;
    LayerUse layerUse_;
    bool pictureBlendingOff_ = false;  // this frame's shortcuts for the picture
    bool pictureFirstLevel_ = false;
    bool toldOfUncoveredQuad_ = false;
};
