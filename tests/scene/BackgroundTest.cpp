/*
 * Tests that drawBackgroundQuads paints the background quad in fixed-colour, manual-gradient and
 * automatic-gradient modes, by reading pixels back from a 40 x 40 offscreen buffer. They also
 * check how AutoGradient's phase starts from the lock phase, steps 0.2 per advance, holds while
 * locked and wraps at 10000. Colour values are packed with red in the low byte.
 */
#include "OffscreenGl.h"
#include "scene/BackgroundGradient.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using Rgb = std::array<int, 3>;

// The quad seen square-on, filling the whole 40 x 40 buffer, unlit.
class BackgroundTest : public ::testing::Test {
protected:
    BackgroundTest() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The view volume spans the quad's x of -20 to 20 and y of -15 to 15, as noted on tank, so
        // the quad's edges land on the buffer's edges; its z of -6 lies between the near plane at
        // 0 and the far plane at 10.
        glOrtho(2 * tank.xMin, 2 * tank.xMax, 3 * tank.yBottom, 3 * tank.yTop, 0, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_DEPTH_TEST);
        // This clear colour reads back as 51, 102, 153, the value the test with every mode off
        // expects.
        glClearColor(0.2f, 0.4f, 0.6f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Fixed colour is switched off here, so each test turns on only the modes it checks.
        settings.backFixed = 0;
    }

    // Row 0 is the bottom of the buffer, as the gradient tests show by finding the bottom colour
    // there.
    Rgb at(int x, int y) const {
        const auto p = gl.pixel(x, y);
        return {p[0], p[1], p[2]};
    }

    OffscreenGl gl{40, 40};
    TankBounds tank{-10, 10, 5, -5, -2};  // quad x +-20, y +-15, z -6
    AquariumSettings settings;
    AutoGradient autoGradient;
};

// The default tolerance absorbs rounding in interpolated gradients; the flat fixed-colour checks
// pass 0.
void expectNear(const Rgb& seen, const Rgb& expected, int tolerance = 7) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[i], expected[i], tolerance) << "component " << i;
}

}  // namespace

TEST(ColourSplit, RedIsTheLowByte) {
    // 0x00336699 splits into red 0x99, green 0x66 and blue 0x33, from the low byte up.
    const ColourBytes c = splitColour(0x00336699);
    EXPECT_EQ(c.red, 0x99);
    EXPECT_EQ(c.green, 0x66);
    EXPECT_EQ(c.blue, 0x33);
}

TEST_F(BackgroundTest, FixedColourIsRedGreenBlueFromTheLowByteUp) {
    for (const auto& [value, expected] : {std::pair{0x0000FF, Rgb{255, 0, 0}},
                                          {0xFF0000, Rgb{0, 0, 255}},
                                          {0x00FF00, Rgb{0, 255, 0}}}) {
        SCOPED_TRACE(value);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        settings.backFixed = 1;
        settings.backColor = value;
        drawBackgroundQuads(settings, tank, autoGradient);
        expectNear(at(0, 0), expected, 0);
        expectNear(at(39, 39), expected, 0);
    }
}

TEST_F(BackgroundTest, ManualGradientRunsFromTheBottomColourToTheTopColour) {
    settings.backManual = 1;
    settings.backColor1 = 0xFFFFFF;  // top
    settings.backColor2 = 0x000000;  // bottom
    drawBackgroundQuads(settings, tank, autoGradient);
    expectNear(at(5, 39), {255, 255, 255});
    expectNear(at(5, 0), {0, 0, 0});
    // Row 20's centre sits at 20.5 of 40 rows, so about 0.51 of the way from black to white, which
    // is roughly 131.
    expectNear(at(30, 20), {131, 131, 131});
}

TEST_F(BackgroundTest, AutomaticGradientLockedAtPhaseZero) {
    settings.backAuto = 1;
    settings.backLocked = 1;
    autoGradient.advance(settings);
    drawBackgroundQuads(settings, tank, autoGradient);
    expectNear(at(0, 0), {0, 255, 0});    // bottom left
    expectNear(at(39, 0), {0, 255, 0});   // bottom right
    expectNear(at(39, 39), {0, 255, 0});  // top right
    expectNear(at(0, 39), {0, 0, 0});     // top left
}

TEST_F(BackgroundTest, WithEveryModeOffOnlyTheClearColourShows) {
    settings.backFixed = settings.backManual = settings.backAuto = 0;
    drawBackgroundQuads(settings, tank, autoGradient);
    expectNear(at(20, 20), {51, 102, 153}, 1);
}

// The quad drawn first wins the depth test; each leaves texturing on and
// the colour opaque white.
TEST_F(BackgroundTest, FixedWinsOverManualAndTheStateIsLeftForTheFrame) {
    settings.backFixed = 1;
    settings.backColor = 0x0000FF;
    settings.backManual = 1;
    settings.backColor1 = settings.backColor2 = 0xFF0000;
    // This state is the opposite of what drawing must leave behind, so the checks after the draw
    // prove that it resets texturing, shading and colour.
    glDisable(GL_TEXTURE_2D);
    glShadeModel(GL_FLAT);
    glColor4f(0.5f, 0.5f, 0.5f, 0);
    drawBackgroundQuads(settings, tank, autoGradient);
    // Red comes from the fixed colour's low byte, while the manual gradient would show blue, so
    // red shows the fixed quad was drawn.
    expectNear(at(20, 20), {255, 0, 0}, 0);

    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLint shade = 0;
    glGetIntegerv(GL_SHADE_MODEL, &shade);
    EXPECT_EQ(shade, GL_SMOOTH);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    for (float c : colour) EXPECT_EQ(c, 1.0f);
}

TEST(AutoGradient, PhaseStartsOnceFromTheLockPhaseAndAdvancesBeforeDrawing) {
    AquariumSettings settings;
    settings.backLockPhase = 100;
    AutoGradient gradient;
    gradient.advance(settings);
    // The phase starts at 100, and each advance adds 0.2.
    EXPECT_FLOAT_EQ(gradient.phase(), 100.2f);
    settings.backLockPhase = 5000;  // read once only
    gradient.advance(settings);
    EXPECT_FLOAT_EQ(gradient.phase(), 100.4f);
}

TEST(AutoGradient, LockedItStandsStillAndUnlockedItResumes) {
    AquariumSettings settings;
    settings.backLocked = 1;
    settings.backLockPhase = 300;
    AutoGradient gradient;
    gradient.advance(settings);
    const auto first = gradient.corners();
    for (int i = 0; i < 10; ++i) gradient.advance(settings);
    EXPECT_EQ(gradient.phase(), 300);
    EXPECT_EQ(gradient.corners().topLeft.green, first.topLeft.green);
    settings.backLocked = 0;
    gradient.advance(settings);
    EXPECT_FLOAT_EQ(gradient.phase(), 300.2f);
}

TEST(AutoGradient, APhaseReaching10000RestartsAtZeroInThatFrame) {
    AquariumSettings settings;
    settings.backLockPhase = 9999.9f;
    AutoGradient gradient;
    gradient.advance(settings);
    // 9999.9 plus 0.2 passes 10000, so the phase restarts at 0 in this same call, and the next
    // call gives 0.2.
    EXPECT_EQ(gradient.phase(), 0);
    gradient.advance(settings);
    EXPECT_FLOAT_EQ(gradient.phase(), 0.2f);
}
