/*
 * Checks the drawing of food flakes in an offscreen GL context. FoodFlakeShape compiles one
 * display list and reuses it for every flake. A flake drawn close to the camera shows as a
 * straw-coloured ellipse, and afterwards texturing is still on and the colour is white.
 */
#include "FishGlTesting.h"
#include "OffscreenGl.h"
#include "fish/FoodFlakeDrawing.h"

#include <gtest/gtest.h>

namespace {

using platform::RandomSource;

class FoodFlakeDrawingTest : public ::testing::Test {
protected:
    OffscreenGl gl{320, 180};
    RandomSource random = RandomSource::seeded(1);
};

TEST_F(FoodFlakeDrawingTest, EveryFlakeIsDrawnFromOneDisplayListMadeOnce) {
    FoodFlakeShape shape;
    shape.compile();
    const GLuint list = shape.displayList();
    ASSERT_TRUE(glIsList(list));
    // A second compile must give back the same list name instead of making another list.
    shape.compile();
    EXPECT_EQ(shape.displayList(), list);
    FoodFlake flakes[3];
    for (FoodFlake& flake : flakes) {
        flake.place(0, 0, -70, random);
        glPushMatrix();
        shape.draw(flake);
        glPopMatrix();
    }
    // No list exists among the 49 names after the compiled one, so neither the repeat compile nor
    // drawing three flakes made more lists.
    for (GLuint name = list + 1; name < list + 50; ++name) EXPECT_FALSE(glIsList(name)) << name;
}

TEST_F(FoodFlakeDrawingTest, AFlakeIsAStrawColouredEllipse) {
    useFrameView(gl.width(), gl.height());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    // Close to the camera, so that it covers a good many pixels.
    FoodFlakeShape shape;
    shape.compile();
    FoodFlake flake;
    flake.place(0, 0, -20, random);
    // With no drift, tumble or spin the flake lies flat where it was placed, so the pixel checks
    // below don't depend on the random draws.
    flake.driftX = flake.driftZ = flake.tumble = flake.spin = 0;
    glPushMatrix();
    shape.draw(flake);
    glPopMatrix();

    const MousePoint centre = mouseAt(0, 0.8, -20);
    // Mouse y counts down from the top and GL rows count up from the bottom, so the row is flipped
    // before the pixel is read.
    const auto px = gl.pixel(int(centre.x), gl.height() - 1 - int(centre.y));
    EXPECT_EQ(px[0], 243);
    EXPECT_EQ(px[1], 225);
    EXPECT_EQ(px[2], 159);
    // Flat and wide: 0.6 across, 0.3 high, so beside it is clear water.
    const MousePoint side = mouseAt(0.4, 0.8, -20), above = mouseAt(0, 1.05, -20);
    EXPECT_EQ(gl.pixel(int(side.x), gl.height() - 1 - int(side.y))[0], 0);
    EXPECT_EQ(gl.pixel(int(above.x), gl.height() - 1 - int(above.y))[0], 0);
    // It leaves texturing on and the colour white for what comes next.
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 1);
    EXPECT_FLOAT_EQ(colour[2], 1);
}

}  // namespace
