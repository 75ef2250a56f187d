/*
 * Tests FoodFlake's random placement and its fall. Over many drops, drift, tumble, spin and fall
 * speed stay in range. Given draws produce the extreme values. An uneaten flake sinks a fixed
 * depth below the click and then frees its slot.
 */
#include "fish/FoodFlake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using platform::RandomSource;

TEST(FoodFlake, EveryDropScattersTheFlakeWithinItsLimits) {
    RandomSource random = RandomSource::seeded(1);
    FoodFlake flake;
    float widest[4] = {};
    for (int drop = 0; drop < 2000; ++drop) {
        flake.place(1, 2, -70, random);
        EXPECT_TRUE(flake.isActive() && flake.isAlive());
        EXPECT_FLOAT_EQ(flake.fallY, 1);
        EXPECT_GE(flake.fallSpeed, 0.005f);
        // The 1e-6 slack covers float rounding at the top of the speed range.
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

// The extremes of the draws: the spreads reach their limits exactly.
TEST(FoodFlake, TheWidestDrawsGiveTheWidestScatter) {
    struct Case {
        std::vector<int> draws;  // two a spread, five spreads, then the fall speed
        float driftX, driftZ, tumble, spin, fallSpeed;
    };
    // In the first case each pair is (32767, 0), the largest draw then the smallest, which gives
    // every positive limit; the second case swaps each pair to give the negative limits. The last
    // draw sets the fall speed: 0 gives 0.005, and 9 and 19 both give 0.0095. In the third case
    // 32769 counts as 1 and 32768 as 0, so only driftZ moves, by a tiny step.
    const Case cases[] = {
        {{32767, 0, 32767, 0, 32767, 0, 32767, 0, 32767, 0, 9}, 1.38f, 0.38f, 180, 360, 0.0095f},
        {{0, 32767, 0, 32767, 0, 32767, 0, 32767, 0, 32767, 0}, -1.38f, -0.38f, -180, -360, 0.005f},
        // Draws beyond 32767 count from 0 again.
        {{32768, 32768, 32769, 32768, 0, 0, 0, 0, 0, 0, 19}, 0, 0.0000116f, 0, 0, 0.0095f},
    };
    for (const Case& c : cases) {
        RandomSource random = RandomSource::replaying(c.draws);
        FoodFlake flake;
        flake.place(0, 0, -70, random);
        EXPECT_NEAR(flake.driftX, c.driftX, 1e-4f);
        EXPECT_NEAR(flake.driftZ, c.driftZ, 1e-4f);
        EXPECT_NEAR(flake.tumble, c.tumble, 1e-2f);
        EXPECT_NEAR(flake.spin, c.spin, 1e-2f);
        EXPECT_FLOAT_EQ(flake.fallSpeed, c.fallSpeed);
        // Each case lists exactly the eleven draws place consumes, so no draw is left over and
        // none is missing.
        EXPECT_EQ(random.drawn(), c.draws.size());
    }
}

TEST(FoodFlake, AnUneatenFlakeSinksTwelveUnitsBelowTheClickThenFreesItsSlot) {
    RandomSource random = RandomSource::seeded(1);
    const float clickY = 5;
    FoodFlake flake;
    // The flake drops two units below the click height, and only its worldY while active is
    // tracked.
    flake.place(3, clickY - 2, -70, random);
    float lowest = 1e9f, highest = -1e9f;
    int frames = 0;
    while (flake.isActive() && frames < 5000) {
        flake.advance(random);
        if (flake.isActive()) {
            lowest = std::min(lowest, flake.worldY);
            highest = std::max(highest, flake.worldY);
        }
        ++frames;
    }
    ASSERT_FALSE(flake.isActive());
    EXPECT_NEAR(highest - clickY, -1.2f, 0.01f);
    // The lowest point may miss -12.2 by up to one frame's fall, because the last step can
    // overshoot.
    EXPECT_NEAR(lowest - clickY, -12.2f, flake.fallSpeed + 0.001f);
    // The flake falls about 11 units, from -1.2 to -12.2. At 0.005 a frame that is 2200 frames and
    // at 0.0095 about 1157, so the frame count must fall between these.
    EXPECT_LE(frames, int(11 / 0.005f) + 3);
    EXPECT_GE(frames, int(11 / 0.0095f));
}

}  // namespace
