#include "FishGlTesting.h"
#include "OffscreenGl.h"
#include "fish/FoodFlake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class FoodFlakeTest : public ::testing::Test {
protected:
    OffscreenGl gl{320, 180};
};

TEST_F(FoodFlakeTest, EveryDropScattersTheFlakeWithinItsLimits) {
    FoodFlake flake;
    float widest[4] = {};
    for (int drop = 0; drop < 2000; ++drop) {
        flake.place(1, 2, -70);
        EXPECT_TRUE(flake.isActive() && flake.isAlive());
        EXPECT_FLOAT_EQ(flake.fallY, 1);
        EXPECT_GE(flake.fallSpeed, 0.005f);
        EXPECT_LE(flake.fallSpeed, 0.0095f + 1e-6f);
        const float spread[4] = {flake.driftX, flake.driftZ, flake.tumble, flake.spin};
        const float limit[4] = {1.38f, 0.38f, 180, 360};
        for (int i = 0; i < 4; ++i) {
            ASSERT_LE(std::fabs(spread[i]), limit[i]) << "value " << i;
            widest[i] = std::max(widest[i], std::fabs(spread[i]));
        }
    }
    // The spread is used, not just bounded.
    EXPECT_GT(widest[0], 1.0f);
    EXPECT_GT(widest[2], 120.0f);
}

TEST_F(FoodFlakeTest, RepeatedDropsReuseTheSlotsOneDisplayList) {
    FoodFlake flake;
    flake.initFlake();
    const GLuint list = flake.displayList;
    ASSERT_TRUE(glIsList(list));
    for (int drop = 0; drop < 100; ++drop) flake.place(0, 0, -70);
    EXPECT_EQ(flake.displayList, list);
    for (GLuint name = list + 1; name < list + 150; ++name) EXPECT_FALSE(glIsList(name)) << name;
}

TEST_F(FoodFlakeTest, AnUneatenFlakeSinksTwelveUnitsBelowTheClickThenFreesItsSlot) {
    const float clickY = 5;
    FoodFlake flake;
    flake.place(3, clickY - 2, -70);
    float lowest = 1e9f, highest = -1e9f;
    int frames = 0;
    while (flake.isActive() && frames < 5000) {
        glPushMatrix();
        flake.drawAndMove();
        glPopMatrix();
        if (flake.isActive()) {
            lowest = std::min(lowest, flake.worldY);
            highest = std::max(highest, flake.worldY);
        }
        ++frames;
    }
    ASSERT_FALSE(flake.isActive());
    EXPECT_NEAR(highest - clickY, -1.2f, 0.01f);
    EXPECT_NEAR(lowest - clickY, -12.2f, flake.fallSpeed + 0.001f);
    EXPECT_LE(frames, int(11 / 0.005f) + 3);
    EXPECT_GE(frames, int(11 / 0.0095f));
}

TEST_F(FoodFlakeTest, AFlakeIsAStrawColouredEllipse) {
    useFrameView(gl.width(), gl.height());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    // Close to the camera, so that it covers a good many pixels.
    FoodFlake flake;
    flake.place(0, 0, -20);
    flake.driftX = flake.driftZ = flake.tumble = flake.spin = 0;
    glPushMatrix();
    flake.drawAndMove();
    glPopMatrix();

    const MousePoint centre = mouseAt(0, 0.8, -20);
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
