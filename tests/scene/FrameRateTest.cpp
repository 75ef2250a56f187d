#include "scene/FpsOverlay.h"
#include "scene/FrameRate.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

FrameRate::Clock::time_point at(std::chrono::milliseconds t) {
    return FrameRate::Clock::time_point{} + 1h + t;
}

TEST(FrameRate, CountsFramesOverHalfSecondWindows) {
    FrameRate rate;
    EXPECT_EQ(rate.perSecond(), 0);
    // Every 20 ms: nothing before half a second has passed, then 50.
    for (int i = 0; i <= 24; ++i) rate.frameDrawn(at(i * 20ms));
    EXPECT_EQ(rate.perSecond(), 0);
    rate.frameDrawn(at(500ms));
    EXPECT_DOUBLE_EQ(rate.perSecond(), 50);
    // Slower frames show in the next window.
    for (int i = 1; i <= 5; ++i) rate.frameDrawn(at(500ms + i * 100ms));
    EXPECT_DOUBLE_EQ(rate.perSecond(), 10);
}

TEST(FrameRate, APauseIsNoFrameTime) {
    FrameRate rate;
    for (int i = 0; i <= 25; ++i) rate.frameDrawn(at(i * 20ms));
    ASSERT_DOUBLE_EQ(rate.perSecond(), 50);
    rate.restart();
    // Ten seconds hidden: the first frame after them is no 0.1 per second.
    rate.frameDrawn(at(10s));
    EXPECT_DOUBLE_EQ(rate.perSecond(), 50);
    for (int i = 1; i <= 25; ++i) rate.frameDrawn(at(10s + i * 40ms));
    EXPECT_DOUBLE_EQ(rate.perSecond(), 25);
}

TEST(FpsOverlay, TextHasOneDecimal) {
    EXPECT_EQ(fpsText(0), "0.0 FPS");
    EXPECT_EQ(fpsText(49.96), "50.0 FPS");
    EXPECT_EQ(fpsText(123.44), "123.4 FPS");
}

}  // namespace
