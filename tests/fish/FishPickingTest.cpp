#include "FishGlTesting.h"
#include "FishTesting.h"
#include "OffscreenGl.h"
#include "fish/FishPicking.h"
#include "fish/FishTank.h"
#include "fish/GlVertexSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

class FishPickingTest : public ::testing::Test {
protected:
    void SetUp() override {
        useFrameView(kWidth, kHeight);
        tank.layout(bounds, random);
        tank.initFlakes(random);
        // Everyone far off to the side, out of the way.
        for (int i = 0; i < FishTank::poolSize; ++i) tank.fish[i] = straightFish(0, -200, float(i) * 10, -90);
        population.counts[0] = FishTank::poolSize;
    }

    // A fresh tank, for the next case of a table.
    void restart() {
        tank = FishTank();
        picking = FishPicking();
        SetUp();
    }

    // A click pending for the fish pick pass, as the mouse handlers leave it.
    bool clickFish(MousePoint at, FishInteraction interaction) {
        bool buttonDown = true;
        picking.runFishPicking(tank, std::int32_t(std::lround(at.x)), std::int32_t(std::lround(at.y)),
                               buttonDown, interaction, population, random);
        return buttonDown;
    }

    // Runs the feed pass for up to `frames` frames; the frames it took, or -1.
    int feedUntilDropped(MousePoint at, bool& feedRequest, int frames = 60) {
        for (int frame = 1; frame <= frames; ++frame) {
            picking.runFeedPicking(tank, std::int32_t(std::lround(at.x)), std::int32_t(std::lround(at.y)),
                                   feedRequest, random);
            if (!feedRequest) return frame;
        }
        return -1;
    }

    int activeFlakes() const {
        int n = 0;
        for (const FoodFlake& flake : tank.flakes) n += flake.isActive();
        return n;
    }

    OffscreenGl gl{kWidth, kHeight};
    TankBounds bounds{-59, 59, 21, -21, -50};  // a 1920 x 1080 screen's
    RandomSource random = RandomSource::seeded(1);
    FishTank tank;
    FishPicking picking;
    FishPopulation population;
};

TEST_F(FishPickingTest, TouchPicksTheFishUnderTheClickWhereverItIsDrawn) {
    struct Case {
        const char* name;
        float x, y, yaw;
    };
    // Near the side of the screen a fish seen head on is a narrow target:
    // picking must use the frame's own projection to find it.
    for (const Case& c : {Case{"side view in the middle", 3, 2, 0}, Case{"head on near the edge", 50, 20, 90}}) {
        restart();
        tank.fish[5] = straightFish(c.yaw, c.x, c.y, -90);
        tank.fish[5].size = 4;
        EXPECT_FALSE(clickFish(mouseAt(c.x, c.y, -90), FishInteraction::Touch)) << "one pick per click";
        EXPECT_FLOAT_EQ(tank.fish[5].speed, 0.4f) << c.name;  // darts off at full speed
        for (int i = 0; i < 5; ++i) EXPECT_LT(tank.fish[i].speed, 0.4f) << c.name << ", fish " << i;
    }
}

TEST_F(FishPickingTest, OfTwoOverlappingFishOnlyTheLowerSlotIsPicked) {
    tank.fish[2] = straightFish(0, 5, 0, -90);
    tank.fish[7] = straightFish(0, 5, 0, -90);
    clickFish(mouseAt(5, 0, -90), FishInteraction::ZoomIn);
    EXPECT_FLOAT_EQ(tank.fish[2].size, 6);
    EXPECT_FLOAT_EQ(tank.fish[7].size, 5);
}

TEST_F(FishPickingTest, AClickOnEmptyWaterChangesNothing) {
    tank.fish[3] = straightFish(0, 5, 0, -90);
    EXPECT_FALSE(clickFish(mouseAt(-20, -5, -90), FishInteraction::Touch));
    for (const Fish& f : tank.fish) {
        EXPECT_LT(f.speed, 0.4f);
        EXPECT_FLOAT_EQ(f.size, 5);
    }
}

TEST_F(FishPickingTest, ZoomKeepsTheSizeWithinFourAndSix) {
    using enum FishInteraction;
    struct Case {
        FishInteraction interaction;
        float before, after;
    };
    for (const Case& c : {Case{ZoomIn, 5, 6}, Case{ZoomIn, 6, 6}, Case{ZoomOut, 5, 4}, Case{ZoomOut, 4, 4},
                          Case{ZoomOut, 6, 4}}) {
        tank.fish[0] = straightFish(0, 0, 0, -90);
        tank.fish[0].size = c.before;
        clickFish(mouseAt(0, 0, -90), c.interaction);
        EXPECT_FLOAT_EQ(tank.fish[0].size, c.after) << int(c.interaction) << " from " << c.before;
    }
}

TEST_F(FishPickingTest, WithoutAPendingClickNoFishIsDrawnOrMoved) {
    tank.fish[0] = straightFish(0, 0, 0, -90);
    bool buttonDown = false;
    picking.runFishPicking(tank, 960, 540, buttonDown, FishInteraction::Touch, population, random);
    EXPECT_FLOAT_EQ(tank.fish[0].x, 0);
    EXPECT_EQ(tank.fish[0].turnCounter, 0);
}

TEST_F(FishPickingTest, AFeedClickDropsAFlakeWhereTheUserClicked) {
    // How far a latched point may lie from the click: half a strip, half
    // the pick window, and the strips' plane (z = -69) being nearer than
    // the flakes' (z = -70).
    const double pixelsPerUnit = kHeight / 2 / (0.4 * 59);
    for (MousePoint click : {MousePoint{960, 540}, MousePoint{300, 200}, MousePoint{1700, 900}}) {
        restart();
        bool feedRequest = true;
        const int frames = feedUntilDropped(click, feedRequest);
        ASSERT_GT(frames, 0) << "no flake within 60 frames";
        ASSERT_EQ(activeFlakes(), 1);
        const FoodFlake& flake = tank.flakes[0];
        EXPECT_FLOAT_EQ(flake.dropZ, -70);
        const MousePoint landed = mouseAt(flake.dropX, flake.dropY + 2, flake.dropZ);
        const double parallax = std::hypot(click.x - kWidth / 2.0, click.y - kHeight / 2.0) / 60;
        const double tolerance = (0.5 + 7.5 / pixelsPerUnit) * pixelsPerUnit + parallax;
        EXPECT_NEAR(landed.x, click.x, tolerance);
        EXPECT_NEAR(landed.y, click.y, tolerance);
        std::printf("click (%.0f, %.0f): flake after %d frames at (%.1f, %.1f), %.1f px off\n", click.x,
                    click.y, frames, landed.x, landed.y, std::hypot(landed.x - click.x, landed.y - click.y));
    }
}

TEST_F(FishPickingTest, AClickAboveTheTankWaitsForTheNextClickInRange) {
    bool feedRequest = true;
    const MousePoint above = mouseAt(-10, 22.5, -69);  // on screen, above the top at 21
    EXPECT_EQ(feedUntilDropped(above, feedRequest, 200), -1);
    EXPECT_TRUE(feedRequest);
    ASSERT_TRUE(tank.xLatched);
    EXPECT_FALSE(tank.yLatched);
    const float firstX = tank.latchedX;
    EXPECT_NEAR(firstX, -10, 1.5);

    const MousePoint inRange = mouseAt(20, 0, -69);
    ASSERT_GT(feedUntilDropped(inRange, feedRequest), 0);
    EXPECT_EQ(activeFlakes(), 1);
    EXPECT_FLOAT_EQ(tank.flakes[0].dropX, firstX);
    EXPECT_NEAR(tank.flakes[0].dropY, -2, 1.5);
}

TEST_F(FishPickingTest, TenDropsFillTheSlotsAndAnEleventhDropsNothing) {
    for (int drop = 1; drop <= 11; ++drop) {
        bool feedRequest = true;
        ASSERT_GT(feedUntilDropped(mouseAt(float(drop * 3 - 15), 0, -69), feedRequest), 0) << "drop " << drop;
        EXPECT_EQ(activeFlakes(), std::min(drop, 10)) << "drop " << drop;
    }
}

// The feed pass may leave its strips undrawn: drawn in the frame's blend
// state with alpha 0 they change no pixel, and nothing is drawn after them.
TEST_F(FishPickingTest, TheInvisibleStripsChangeNoPixel) {
    glClearColor(0.1f, 0.3f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 0.5f, 0.2f, 1);
    tank.fish[0] = straightFish(0, 0, 0, -90);
    GlVertexSink sink;
    tank.fish[0].swimFish(0, random, [&](const FishPose& pose) { drawFishAt(pose, sink); });
    const std::vector<std::uint8_t> before = gl.pixels();

    picking.drawPickStrips = true;
    bool feedRequest = false;
    picking.runFeedPicking(tank, 960, 540, feedRequest, random);
    EXPECT_TRUE(gl.pixels() == before);
    // The next frame's fish are drawn in the colour it leaves: opaque.
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[3], 1);
}

}  // namespace
