#include "scene/AquariumScene.h"

#include "assets/BuiltInPictures.h"
#include "assets/UnpackDirectory.h"
#include "fish/FishTankDrawing.h"
#include "platform/TempPathError.h"
#include "scene/ModeInteraction.h"
#include "scene/PictureCoverage.h"
#include "scene/ScreenGeometry.h"
#include "scene/TextureDetail.h"
#include "settings/LoadSettings.h"

#include <GL/glu.h>

#include <cstdio>

namespace {
// Light 1 of the scene, at full strength until the first frame sets its level.
const GLfloat fullLight[4] = {1, 1, 1, 1};
const GLfloat lightPosition[4] = {1000, -1000, 1000, 1};
// No light but light 1, so that the darkest light setting is black.
const GLfloat noAmbient[4] = {0, 0, 0, 1};
const GLfloat fogColour[4] = {1, 1, 1, 1};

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

void AquariumScene::drawFrame() {
    shortcuts_ = {};
    setProjection();
    setCamera();
    clearBuffers();
    setLightLevel();
    drawBackground();
    setFogLevel();
    swimAndDrawFish();
    rippleBackgroundPicture();
    glDisable(GL_LIGHTING);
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

void AquariumScene::clearBuffers() {
    glViewport(0, 0, screenWidth, screenHeight);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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
    const AquariumSettings& settings = settings_;
    if (settings.backAuto != 0) autoGradient_.advance(settings);
    const bool anyQuad = settings.backFixed != 0 || settings.backManual != 0 || settings.backAuto != 0;
    if (!skipHiddenWork || !anyQuad || !pictureShown() || !pictureOpaque()) {
        drawBackgroundQuads(settings, tankBounds, autoGradient_);
        return;
    }
    shortcuts_.background = true;
    const UncoveredStrips uncovered = uncoveredByPicture(screenWidth, screenHeight, pictureScale);
    glEnable(GL_SCISSOR_TEST);
    for (int i = 0; i < uncovered.count; ++i) {
        const PixelRect& strip = uncovered.strips[i];
        glScissor(strip.x, strip.y, strip.width, strip.height);
        drawBackgroundQuads(settings, tankBounds, autoGradient_);
    }
    glDisable(GL_SCISSOR_TEST);
    // What drawing a quad leaves behind, whether or not one was drawn.
    glShadeModel(GL_SMOOTH);
    glColor3ub(255, 255, 255);
    glEnable(GL_TEXTURE_2D);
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
bool AquariumScene::litColourOpaque() const {
    GLfloat alpha[4];
    glGetFloatv(GL_CURRENT_COLOR, alpha);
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
// the surface drawn, its ripples stepped on.
void AquariumScene::rippleBackgroundPicture() {
    if (!pictureShown()) return;
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, pictureTexture());
    glTranslatef(0, 0, -110);
    glScalef(pictureScale, 40, 1);
    dropRipple();
    drawRippledPicture();
    ripples->step();
    glPopMatrix();
}

// One ripple a frame, at a random spot across the middle of the picture.
void AquariumScene::dropRipple() {
    random_.draw();  // the first draw is not used
    const int offset = kDropOffsets[random_.draw() % 9];
    ripples->drop(offset + screenWidth / 2, screenHeight / 2 + 50);
}

// The surface drawn with the bound picture, leaving out blending and
// mipmap levels where they would change no pixel.
void AquariumScene::drawRippledPicture() {
    // Blending a fragment of alpha 1 gives the fragment itself.
    const bool opaque = skipHiddenWork && litColourOpaque() && pictureOpaque();
    if (shortcuts_.background && !opaque && !toldOfUncoveredQuad_) {
        // A fault of the steps before; said once.
        std::fprintf(stderr, "marlune: the background quad was left out under a translucent picture\n");
        toldOfUncoveredQuad_ = true;
    }
    if (opaque) glDisable(GL_BLEND);
    // A picture magnified (or nearly) everywhere is sampled from its first
    // level alone; without mipmaps the rasteriser skips choosing a level.
    const bool firstLevel = skipHiddenWork && pictureFromFirstLevelOnly();
    GLint minFilter = 0, magFilter = 0;
    if (firstLevel) {
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, magFilter);
    }
    ripples->draw();
    if (firstLevel) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    if (opaque) glEnable(GL_BLEND);
    shortcuts_.blending = opaque;
    shortcuts_.mipmaps = firstLevel;
}
