#include "scene/AquariumScene.h"

#include "assets/BuiltInPictures.h"
#include "assets/UnpackDirectory.h"
#include "fish/FishTankDrawing.h"
#include "platform/TempPathError.h"
#include "scene/BubbleDrawing.h"
#include "scene/ModeInteraction.h"
#include "scene/PictureCoverage.h"
#include "scene/ScreenGeometry.h"
#include "scene/TextureDetail.h"
#include "settings/LoadSettings.h"

#include <GL/glu.h>

#include <algorithm>
#include <cstdio>

namespace {
// Light 1 of the scene, at full strength until the first frame sets its level.
const GLfloat fullLight[4] = {1, 1, 1, 1};
const GLfloat lightPosition[4] = {1000, -1000, 1000, 1};
// No light but light 1, so that the darkest light setting is black.
const GLfloat noAmbient[4] = {0, 0, 0, 1};
const GLfloat fogColour[4] = {1, 1, 1, 1};

// The quads as the depth test shows them: each lies where the one before
// it does, so only the first one switched on shows. The layer, drawn
// without a depth buffer, draws that one alone.
AquariumSettings firstQuadOnly(AquariumSettings settings) {
    if (settings.backFixed != 0) settings.backManual = settings.backAuto = 0;
    if (settings.backManual != 0) settings.backAuto = 0;
    return settings;
}

// Where each frame's ripple falls, across the middle of the picture.
constexpr int kDropOffsets[9] = {-200, -150, -100, -50, 0, 50, 100, 150, 200};
}  // namespace

AquariumScene::AquariumScene(AquariumSettings& settings, FishPopulation& population,
                             const BackgroundChoice& background, platform::RandomSource& random)
    : fishTank(random), settings_(settings), population_(population), background_(&background),
      random_(random) {}

bool AquariumScene::startup(int screenW, int screenH) {
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0, 0, 0, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);
    glLightfv(GL_LIGHT1, GL_AMBIENT, fullLight);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, fullLight);
    glLightfv(GL_LIGHT1, GL_POSITION, lightPosition);
    glEnable(GL_LIGHT1);
    glEnable(GL_COLOR_MATERIAL);
    glColor4f(1, 1, 1, 1);
    glEnable(GL_BLEND);

    unpackDir = readOnly ? std::string() : unpackDirectory();

    screenWidth = screenW;
    screenHeight = screenH;
    tankBounds = screen_geometry::tankBounds(screenW, screenH);
    pictureScale = screen_geometry::pictureScale(screenW, screenH);

    if (!platform::checkTempDirectory()) return false;

    loadBuiltInPictures(unpackDir, backgroundTexture, speciesTextures);
    loadBubbleSprite(unpackDir, bubbleTexture);

    if (readOnly) readSettingsFile(settings_, population_, random_);
    else loadSettingsFile(settings_, population_, random_);

    // The scene's layout: where the fish start and the pick strips lie.
    // Drawing with alpha 0 (the invisible pick strips) must leave the picture as it is.
    fishTank.layout(tankBounds, random_);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    ripples = std::make_unique<RippleSurface>();
    ripples->resize(screenWidth, screenHeight);
    fishTank.initFlakes(random_);
    flakeShape_.compile();

    // White fog thickening with distance; every frame sets its density.
    glFogi(GL_FOG_MODE, GL_EXP);
    glFogfv(GL_FOG_COLOR, fogColour);
    glFogf(GL_FOG_DENSITY, 0.5f);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glFogf(GL_FOG_START, -10);
    glFogf(GL_FOG_END, 100);
    glEnable(GL_FOG);

    started = true;
    return true;
}

void AquariumScene::resize(int cx, int cy) {
    if (cy == 0) cy = 1;
    glViewport(0, 0, cx, cy);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, double(cx) / double(cy), 0.1, 400.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (ripples) ripples->resize(cx, cy);
}

// With the background layer, the quad and the picture come from the layer
// before the fish rather than around them: the fish are opaque and lie in
// front of both, so what they cover never shows either way.
void AquariumScene::drawFrame() {
    shortcuts_ = {};
    layerUse_ = {};
    setProjection();
    setCamera();
    setLightLevel();
    const bool layered = layerWanted();
    clearBuffers(!layered);  // the layer's copy covers every pixel
    if (layered) {
        drawBackgroundLayer();
    } else {
        layer_.invalidate();
        drawBackground();
        setFogLevel();
    }
    swimAndDrawFish();
    if (layered) mendLayerBehindFish();
    rippleBackgroundPicture(!layered);
    glDisable(GL_LIGHTING);
    riseAndDrawBubbles();
    fallAndDrawFood();
    runPickPass();
}

// The frustum keeps a fixed vertical extent and follows the screen's aspect ratio.
void AquariumScene::setProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double w = screenWidth, h = screenHeight;
    if (w > h)
        glFrustum(-0.4 * w / h, 0.4 * w / h, -0.4, 0.4, 1.0, 1000.0);
    else
        glFrustum(-0.4, 0.4, -0.4 * h / w, 0.4 * h / w, 1.0, 1000.0);
}

void AquariumScene::setCamera() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, -10, 0, 0, -500, 0, 1, 0);
}

void AquariumScene::clearBuffers(bool colour) {
    glViewport(0, 0, screenWidth, screenHeight);
    glClear(colour ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
}

// 0 is full light, 100 none at all.
void AquariumScene::setLightLevel() {
    const float level = (100 - settings_.lightSetting) * 0.01f;
    const GLfloat light[4] = {level, level, level, 1};
    glLightfv(GL_LIGHT1, GL_AMBIENT, light);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, light);
    glEnable(GL_LIGHTING);
}

// Behind an opaque picture the quad shows only where the picture does not
// reach, so it is drawn only there. The steps between here and the picture
// (the fish) keep the current colour opaque, as the quad leaves it.
void AquariumScene::drawBackground() {
    if (settings_.backAuto != 0) autoGradient_.advance(settings_);
    drawBackgroundQuad(settings_);
}

bool AquariumScene::anyQuad() const {
    return settings_.backFixed != 0 || settings_.backManual != 0 || settings_.backAuto != 0;
}

// What drawing a quad leaves behind, whether or not one was drawn.
void AquariumScene::leaveQuadState() const {
    glShadeModel(GL_SMOOTH);
    glColor3ub(255, 255, 255);
    glEnable(GL_TEXTURE_2D);
}

void AquariumScene::drawBackgroundQuad(const AquariumSettings& settings) {
    if (!skipHiddenWork || !anyQuad() || !pictureShown() || !pictureOpaque()) {
        drawBackgroundQuads(settings, tankBounds, autoGradient_);
        return;
    }
    shortcuts_.background = true;
    drawQuadInStrips(settings, uncoveredByPicture(screenWidth, screenHeight, pictureScale));
}

// The quad only where the picture leaves the screen uncovered.
void AquariumScene::drawQuadInStrips(const AquariumSettings& settings,
                                     const UncoveredStrips& strips) {
    glEnable(GL_SCISSOR_TEST);
    for (int i = 0; i < strips.count; ++i) {
        const PixelRect& strip = strips.strips[i];
        glScissor(strip.x, strip.y, strip.width, strip.height);
        drawBackgroundQuads(settings, tankBounds, autoGradient_);
    }
    glDisable(GL_SCISSOR_TEST);
    leaveQuadState();
}

// Set after the background, so the quad is fogged with the last frame's
// density. Fog of density 0 changes no colour, so it is left off.
void AquariumScene::setFogLevel() {
    const float density = (25 - settings_.fogSetting) * 0.0005f;
    glDisable(GL_FOG);
    glFogf(GL_FOG_DENSITY, density);
    if (density != 0 || !skipHiddenWork)
        glEnable(GL_FOG);
    else
        shortcuts_.fog = true;
}

// Each fish in the tank drawn and advanced one step, then the neighbours
// kept apart. A start-up cut short set up no fish.
void AquariumScene::swimAndDrawFish() {
    if (!started) return;
    drawAndAdvanceFish(fishTank, population_, fishInteractionFor(mode), random_, speciesTextures);
    fishTank.separateVertically(population_, random_);
}

// Bubbles rise from the picture's reef, over the picture and behind the
// fish (which hide them by depth); without the picture there is no reef and
// the tank stays as it is. The settings' count is followed whenever it
// changes.
void AquariumScene::riseAndDrawBubbles() {
    if (!started || !pictureShown()) return;
    const int wanted = std::clamp(settings_.bubbleSetting, 0, BubbleStreams::kMaxBubbles);
    if (wanted != bubbles.count())
        bubbles.reset(wanted, screen_geometry::bubbleArea(screenWidth, screenHeight),
                      bubbleRandom_);
    bubbles.step(bubbleRandom_);
    drawBubbles(bubbles, bubbleTexture, (100 - settings_.lightSetting) * 0.01f);
}

void AquariumScene::fallAndDrawFood() {
    if (started) drawAndAdvanceFlakes(fishTank, random_, flakeShape_);
}

// A click turned into food in Feed mode, or into a touch or a zoom of the
// fish under it; both pick with the frame's own projection.
void AquariumScene::runPickPass() {
    if (!started) return;
    const FishInteraction interaction = fishInteractionFor(mode);
    if (interaction == FishInteraction::Feed) {
        picking_.drawPickStrips = !skipHiddenWork;  // drawn, they change no pixel
        picking_.runFeedPicking(fishTank, mouseX, mouseY, feedRequest, random_);
    } else if (interaction != FishInteraction::None) {
        picking_.runFishPicking(fishTank, mouseX, mouseY, buttonDown, interaction, population_, random_);
    }
}

bool AquariumScene::pictureShown() const {
    return settings_.backgroundStyle == 0 && settings_.showTerra != 0 && ripples;
}

// The user's picture when it is switched on; 0 and -1 name none, and the
// surface is then drawn in its lit colour alone.
GLuint AquariumScene::pictureTexture() const {
    if (!background_->customImageOn) return backgroundTexture;
    return background_->currentImage > 0 ? GLuint(background_->currentImage) : 0;
}

bool AquariumScene::pictureOpaque() { return textureOpacity_.opaque(pictureTexture()); }

// Whether the surface's lit colour has alpha 1: lit, its alpha is the
// material's diffuse one, which the current colour sets while colour
// tracking covers the diffuse colour.
bool AquariumScene::litColourOpaque(bool whiteAfterQuad) const {
    GLfloat alpha[4];
    glGetFloatv(GL_CURRENT_COLOR, alpha);
    if (whiteAfterQuad) alpha[3] = 1;
    if (!glIsEnabled(GL_LIGHTING)) return alpha[3] == 1;
    GLint tracked = 0, twoSided = 0;
    glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &tracked);
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
    if (twoSided) return false;
    if (!glIsEnabled(GL_COLOR_MATERIAL) || (tracked != GL_DIFFUSE && tracked != GL_AMBIENT_AND_DIFFUSE))
        glGetMaterialfv(GL_FRONT, GL_DIFFUSE, alpha);
    return alpha[3] == 1;
}

// The grid's cells on the screen: the surface spans (pictureScale, 40)
// units either way of the middle, 100 units in front of the eye.
bool AquariumScene::pictureFromFirstLevelOnly() const {
    const double w = screenWidth, h = screenHeight;
    const double frustumX = w > h ? 0.4 * w / h : 0.4;
    const double frustumY = w > h ? 0.4 : 0.4 * h / w;
    constexpr double kCell = 2.0 / (RippleSurface::kGrid - 1);
    const double cellWidth = kCell * pictureScale / 100 / frustumX * w / 2;
    const double cellHeight = kCell * 40 / 100 / frustumY * h / 2;
    return sampledFromFirstLevelOnly(*ripples, cellWidth, cellHeight);
}

// The picture on the ripple surface, far behind the tank: a ripple dropped,
// the surface drawn (unless the layer holds it), its ripples stepped on.
void AquariumScene::rippleBackgroundPicture(bool draw) {
    if (!pictureShown()) return;
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, pictureTexture());
    glTranslatef(0, 0, -110);
    glScalef(pictureScale, 40, 1);
    dropRipple();
    if (draw) {
        pictureBlendingOff_ = skipHiddenWork && litColourOpaque() && pictureOpaque();
        pictureFirstLevel_ = skipHiddenWork && pictureFromFirstLevelOnly();
        drawRippledPicture([this] { ripples->draw(); });
    }
    ripples->step();
    glPopMatrix();
}

// One ripple a frame, at a random spot across the middle of the picture.
void AquariumScene::dropRipple() {
    random_.draw();  // the first draw is not used
    const int offset = kDropOffsets[random_.draw() % 9];
    ripples->drop(offset + screenWidth / 2, screenHeight / 2 + 50);
}

// The surface's cells that `drawCells` draws, with the bound picture,
// leaving out blending and mipmap levels where the frame found they would
// change no pixel.
template <typename DrawCells>
void AquariumScene::drawRippledPicture(DrawCells drawCells) {
    // Blending a fragment of alpha 1 gives the fragment itself.
    const bool opaque = pictureBlendingOff_;
    if (shortcuts_.background && !opaque && !toldOfUncoveredQuad_) {
        // A fault of the steps before; said once.
        std::fprintf(stderr, "marlune: the background quad was left out under a translucent picture\n");
        toldOfUncoveredQuad_ = true;
    }
    if (opaque) glDisable(GL_BLEND);
    // A picture magnified (or nearly) everywhere is sampled from its first
    // level alone; without mipmaps the rasteriser skips choosing a level.
    const bool firstLevel = pictureFirstLevel_;
    GLint minFilter = 0, magFilter = 0;
    if (firstLevel) {
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, magFilter);
    }
    drawCells();
    if (firstLevel) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    if (opaque) glEnable(GL_BLEND);
    shortcuts_.blending = opaque;
    shortcuts_.mipmaps = firstLevel;
}

// The layer pays only while the picture shows and hides what is under it:
// a changed cell then overwrites its pixels whole, whatever they held.
bool AquariumScene::layerWanted() {
    if (!backgroundLayer || !started || !pictureShown()) return false;
    if (!pictureOpaque() || !litColourOpaque(anyQuad())) return false;
    return layer_.prepare(screenWidth, screenHeight);
}

QuadInputs AquariumScene::quadInputs() const {
    QuadInputs in;
    in.fixed = settings_.backFixed;
    in.manual = settings_.backManual;
    in.automatic = settings_.backAuto;
    in.colour = settings_.backColor;
    in.colour1 = settings_.backColor1;
    in.colour2 = settings_.backColor2;
    if (firstQuadOnly(settings_).backAuto != 0) in.gradientPhase = autoGradient_.phase();
    in.light = (100 - settings_.lightSetting) * 0.01f;
    in.fog = glIsEnabled(GL_FOG);
    glGetFloatv(GL_FOG_DENSITY, &in.fogDensity);
    glGetFloatv(GL_CURRENT_NORMAL, in.normal);
    return in;
}

// Read once the quad step and the fog level are done, as the picture finds them.
PictureInputs AquariumScene::pictureInputs() {
    PictureInputs in;
    in.width = screenWidth;
    in.height = screenHeight;
    in.scale = pictureScale;
    in.texture = pictureTexture();
    in.light = (100 - settings_.lightSetting) * 0.01f;
    in.fog = glIsEnabled(GL_FOG);
    glGetFloatv(GL_FOG_DENSITY, &in.fogDensity);
    glGetFloatv(GL_CURRENT_NORMAL, in.normal);
    glGetFloatv(GL_CURRENT_COLOR, in.colour);
    in.blending = !pictureBlendingOff_;
    in.firstLevelOnly = pictureFirstLevel_;
    return in;
}

// The picture's place, then the cells; the picture's texture stays bound.
template <typename DrawCells>
void AquariumScene::drawPictureInLayer(DrawCells drawCells) {
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, pictureTexture());
    glTranslatef(0, 0, -110);
    glScalef(pictureScale, 40, 1);
    drawRippledPicture(drawCells);
    glPopMatrix();
}

// The quad, the fog level and the picture, each drawn into the layer only
// as far as its inputs changed, then the layer copied to the screen. The
// picture is drawn with the normal the frame starts with: the fish drawn
// after it normally leave the same one as the frame before, and when they
// do not, mendLayerBehindFish() puts it right.
void AquariumScene::drawBackgroundLayer() {
    if (settings_.backAuto != 0) autoGradient_.advance(settings_);
    const QuadInputs quad = quadInputs();
    layer_.beginDrawing();
    glDisable(GL_DEPTH_TEST);  // the quad lies behind the picture, and nothing else is here
    const AquariumSettings shown = firstQuadOnly(settings_);

    const bool whole = !layer_.drawn();
    const bool quadChanged = !whole && !(quad == drawnQuad_);
    const UncoveredStrips strips = uncoveredByPicture(screenWidth, screenHeight, pictureScale);
    if (whole) {
        glClear(GL_COLOR_BUFFER_BIT);
        drawBackgroundQuad(shown);
    } else if (quadChanged) {
        // Under the picture the quad never shows: only its strips change.
        drawQuadInStrips(shown, strips);
        shortcuts_.background = skipHiddenWork && anyQuad();
    } else if (anyQuad()) {
        leaveQuadState();
        shortcuts_.background = skipHiddenWork;
    }
    setFogLevel();

    glBindTexture(GL_TEXTURE_2D, pictureTexture());  // the first-level check reads it
    pictureBlendingOff_ = skipHiddenWork && litColourOpaque() && pictureOpaque();
    pictureFirstLevel_ = skipHiddenWork && pictureFromFirstLevelOnly();
    const PictureInputs picture = pictureInputs();
    if (whole || !(picture == drawnPicture_)) {
        drawPictureInLayer([this] { ripples->draw(); });
        layerUse_.whole = whole;
        layerUse_.cells = DrawnCells::kCells * DrawnCells::kCells;
    } else {
        const DrawnCells::Cells changed = drawnCells_.changed(*ripples);
        drawPictureInLayer([&] {
            for (int i = 0; i < DrawnCells::kCells; ++i)
                for (int j = 0; j < DrawnCells::kCells; ++j)
                    if (changed.test(std::size_t(DrawnCells::index(i, j)))) ripples->drawCell(i, j);
        });
        layerUse_.cells = int(changed.count());
        if (quadChanged) {
            // The strips spare a pixel of the picture's edge, which the
            // quad has just overdrawn: the edge cells come back there.
            drawPictureInLayer([&] {
                glEnable(GL_SCISSOR_TEST);
                for (int k = 0; k < strips.count; ++k) {
                    const PixelRect& r = strips.strips[k];
                    glScissor(r.x, r.y, r.width, r.height);
                    for (int i = 0; i < DrawnCells::kCells; ++i)
                        for (int j = 0; j < DrawnCells::kCells; ++j)
                            if (i == 0 || j == 0 || i == DrawnCells::kCells - 1 ||
                                j == DrawnCells::kCells - 1)
                                ripples->drawCell(i, j);
                }
                glDisable(GL_SCISSOR_TEST);
            });
        }
    }
    layerUse_.used = true;
    layerUse_.quad = quadChanged;
    drawnQuad_ = quad;
    drawnPicture_ = picture;
    drawnCells_.remember(*ripples);
    layer_.markDrawn();

    glEnable(GL_DEPTH_TEST);
    layer_.endDrawing();
    layer_.copyToScreen();
}

// The picture is lit with the normal the fish leave behind; if that is
// not the one the layer was drawn with (the first frame, another species
// drawn last), the picture is drawn again with it and the layer put on the
// screen behind the fish, where the frame drawn all at once would show it.
void AquariumScene::mendLayerBehindFish() {
    GLfloat normal[3];
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    if (normal[0] == drawnPicture_.normal[0] && normal[1] == drawnPicture_.normal[1] &&
        normal[2] == drawnPicture_.normal[2])
        return;
    layer_.beginDrawing();
    glDisable(GL_DEPTH_TEST);
    drawPictureInLayer([this] { ripples->draw(); });
    glEnable(GL_DEPTH_TEST);
    layer_.endDrawing();
    for (int k = 0; k < 3; ++k) drawnPicture_.normal[k] = normal[k];
    layer_.drawBehind();
    layerUse_.mended = true;
}
