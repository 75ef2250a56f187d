/*
 * Steps fish through whole frames and checks what the motion and animation code leaves behind. The
 * covered areas are heading and body catch-up in turnBody, wall handling in swimFish and move, the
 * mouth and fin counters in stepsBeforeDrawing, and the wander gate. Tests that look at the drawn
 * pose split a frame the way the tank does: stepsBeforeDrawing builds the pose and
 * stepsAfterDrawing moves the fish. Seeded random sources keep the frame-by-frame results
 * repeatable.
 */
#include "FishTesting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Three calls from a zeroed counter give one 2-degree head step, leaving 28 to go. With 28 degrees
// left, each of the 18 bend points lags a degree more, so point 17 sits at 2 - 17 = -15.
TEST(FishTurning, HeadLeadsTwoDegreesEveryThirdFrameAndTheTailLags) {
    RandomSource random = RandomSource::seeded(1);
    Fish f = straightFish(0);
    f.turnCounter = 0;
    f.targetYaw = 30;
    FishPose pose;
    for (int frame = 1; frame <= 3; ++frame) f.turnBody(pose, random);
    EXPECT_FLOAT_EQ(f.yaw, 2);
    EXPECT_FALSE(f.headSettled);
    // 28 degrees to go: the tail lags a full degree per point.
    EXPECT_FLOAT_EQ(pose.bend[0], 2);
    EXPECT_FLOAT_EQ(pose.bend[17], 2 - 17);

    // Thirteen more 3-frame steps bring the head from 2 to 28.
    for (int frame = 0; frame < 3 * 13; ++frame) f.turnBody(pose, random);
    EXPECT_FLOAT_EQ(f.yaw, 28);
    // Two degrees to go: the lag shrinks with what is left of the turn.
    EXPECT_NEAR(pose.bend[17], 28 - 17 * (2.0f / 17), 1e-4);
}

// The head alone needs 15 steps of 2 degrees at 3 frames each, 45 frames, to reach 30. The body
// must settle only after that, and the 1000-frame cap ends the loop if it never does.
TEST(FishTurning, BodyCatchesUpAfterTheHeadAndThenStaysStraight) {
    RandomSource random = RandomSource::seeded(1);
    Fish f = straightFish(0);
    f.targetYaw = 30;
    FishPose pose;
    int frames = 0;
    do {
        f.turnBody(pose, random);
        ++frames;
    } while (!f.bodySettled && frames < 1000);
    EXPECT_GT(frames, 15 * 3) << "the head alone takes 45 frames";
    ASSERT_TRUE(f.headSettled);
    ASSERT_TRUE(f.bodySettled) << "the body never caught up";
    for (float bend : pose.bend) EXPECT_FLOAT_EQ(bend, 30);
    EXPECT_FLOAT_EQ(f.yaw, 30);
}

TEST(FishWalls, AtAnXWallTheFishTurnsBackAtOnceWithoutBending) {
    RandomSource random = RandomSource::seeded(1);
    struct Case {
        float x, yaw, turnedYaw;
        std::int32_t wall;
    };
    // Worked cases: heading 0 at the -x wall turns to 0 + 180, and heading 180 at the +x wall to
    // 360.
    for (const Case& c : {Case{-40.02f, 0, 180, Fish::WallXMin}, Case{40.02f, 180, 360, Fish::WallXMax}}) {
        Fish f = straightFish(c.yaw, c.x);
        f.speed = 0.05f;
        f.swimFish(0, random);
        EXPECT_EQ(f.wallCode, c.wall);
        EXPECT_FLOAT_EQ(f.targetYaw, c.turnedYaw);
        const float pushedX = f.x;
        EXPECT_LT(std::fabs(pushedX), std::fabs(c.x)) << "pushed back 0.1 into the box";

        // At a wall the next pose jumps the head straight to the target, with every bend point
        // equal and no lag.
        const FishPose pose = f.stepsBeforeDrawing(0, random);
        EXPECT_FLOAT_EQ(f.yaw, c.turnedYaw);
        for (float bend : pose.bend) EXPECT_FLOAT_EQ(bend, c.turnedYaw);
        f.stepsAfterDrawing(random);
        EXPECT_LT(std::fabs(f.x), std::fabs(pushedX)) << "swims back in";
    }
}

TEST(FishWalls, BeyondAnXWallButHeadingInIsLeftAlone) {
    RandomSource random = RandomSource::seeded(1);
    Fish f = straightFish(180, -40.5f);  // already heading toward +x
    f.swimFish(0, random);
    EXPECT_EQ(f.wallCode, Fish::NoWall);
    EXPECT_FLOAT_EQ(f.targetYaw, 180);
}

// The wall code is set by hand, so only move() is tested. A target 20 degrees off the heading
// makes it return false and leave the position as it was.
TEST(FishWalls, AtAnXWallAndFarOffCourseTheFishHoldsStill) {
    Fish f = straightFish(0, -40.2f);
    f.wallCode = Fish::WallXMin;
    f.targetYaw = 20;
    EXPECT_FALSE(f.move());
    EXPECT_FLOAT_EQ(f.x, -40.2f);
    EXPECT_FLOAT_EQ(f.z, -90);

    f.targetYaw = 10;  // within 15 degrees: it moves, though not further out in x
    EXPECT_TRUE(f.move());
    EXPECT_FLOAT_EQ(f.x, -40.2f);
}

// Behind kWallZMin the fish keeps its z even though its target differs from its heading. In front
// of the wall it swims on toward -z.
TEST(FishWalls, TheBackWallHoldsEvenInTheMiddleOfATurn) {
    for (float z : {-98.2f, -97.0f}) {
        Fish f = straightFish(270, 0, 0, z);  // heading straight back
        f.targetYaw = 180;                      // turning toward +x
        f.speed = 0.2f;
        ASSERT_TRUE(f.move());
        if (z < kWallZMin) {
            EXPECT_FLOAT_EQ(f.z, z) << "no further behind the wall";
        } else {
            EXPECT_LT(f.z, z);
        }
    }
}

// Seed 5 and the 5000-frame cap keep the run repeatable and finite if the fish never gets back in.
TEST(FishWalls, AFishAlongTheBackWallAtAFullTurnComesBackIn) {
    // Heading 360 runs along the wall; the wall's small turns lead past 360.
    RandomSource random = RandomSource::seeded(5);
    Fish f = straightFish(360, 0, 0, -98.5f);
    int frames = 0;
    while (f.z < kWallZMin && frames < 5000) {
        f.swimFish(0, random);
        ++frames;
    }
    EXPECT_GE(f.z, kWallZMin) << "still behind the back wall after " << frames << " frames";
}

TEST(FishWalls, AtTheTopOrBottomThePitchIsReversedAndTheFishHeldThere) {
    RandomSource random = RandomSource::seeded(1);
    struct Case {
        float y, pitch;
        std::int32_t wall;
    };
    // The fish is pinned to its box's top or bottom, its target pitch is reversed and its speed
    // drops from 0.4 to 0.3.
    for (const Case& c : {Case{10.9f, 30, Fish::WallTop}, Case{-5.9f, -30, Fish::WallBottom}}) {
        Fish f = straightFish(0, 0, c.y);
        f.targetPitch = f.pitch = c.pitch;
        f.speed = 0.4f;
        f.swimFish(0, random);
        EXPECT_EQ(f.wallCode, c.wall);
        EXPECT_FLOAT_EQ(f.y, c.wall == Fish::WallTop ? f.wallYTop : f.wallYBottom);
        EXPECT_FLOAT_EQ(f.targetPitch, -c.pitch);
        EXPECT_FLOAT_EQ(f.speed, 0.3f);
    }
}

TEST(FishAnimation, MouthFlipsEvery52FramesAndOpensTowardTheTip) {
    RandomSource random = RandomSource::seeded(1);
    Fish f = straightFish(0);
    f.mouthCounter = 0;
    f.mouthClosed = true;
    int flips = 0, firstFlip = 0;
    // Over 156 frames the mouth state should flip at frames 52, 104 and 156. The pose is checked
    // against the state before the frame: an open jaw is 0.03 at lowerJaw[3] and 0 at lowerJaw[0].
    for (int frame = 1; frame <= 52 * 3; ++frame) {
        const bool before = f.mouthClosed;
        const FishPose pose = f.stepsBeforeDrawing(0, random);
        if (!before) {
            EXPECT_FLOAT_EQ(pose.lowerJaw[3], 0.03f);
            EXPECT_FLOAT_EQ(pose.upperJaw[2], 0.02f);
            EXPECT_FLOAT_EQ(pose.lowerJaw[0], 0);
        } else {
            EXPECT_FLOAT_EQ(pose.lowerJaw[3], 0);
        }
        if (f.mouthClosed != before) {
            ++flips;
            if (!firstFlip) firstFlip = frame;
        }
    }
    EXPECT_EQ(firstFlip, 52);
    EXPECT_EQ(flips, 3);
}

TEST(FishAnimation, EachRippleAdvancesOnItsOwnBeat) {
    RandomSource random = RandomSource::seeded(1);
    struct Case {
        const char* name;
        // A pointer to member lets one loop read whichever phase field the case names.
        float Fish::*phase;
        float step;
        int period;  // frames between steps of phase
    };
    const Case cases[] = {{"wave", &Fish::wavePhase, 0.52359873f, 6},
                          {"dorsal", &Fish::dorsalPhase, 0.52359873f, 7},
                          {"pectoral", &Fish::pectoralPhase, 0.39269906f, 4},
                          {"pelvic", &Fish::pelvicPhase, 0.39269906f, 7},
                          {"anal", &Fish::analPhase, 0.52359873f, 7},
                          {"tail", &Fish::tailPhase, 0.52359873f, 7}};
    for (const Case& c : cases) {
        Fish f = straightFish(0);
        int steps = 0, lastStep = 0;
        float before = f.*c.phase;
        for (int frame = 1; frame <= 20 * c.period; ++frame) {
            f.stepsBeforeDrawing(0, random);
            if (f.*c.phase != before) {
                // A change that lands on 0 is the wrap at the top of the range, so only other
                // changes are held to the step size.
                if (f.*c.phase != 0) {
                    EXPECT_NEAR(f.*c.phase - before, c.step, 1e-5) << c.name;
                }
                if (lastStep) {
                    EXPECT_EQ(frame - lastStep, c.period) << c.name;
                }
                lastStep = frame;
                ++steps;
            }
            before = f.*c.phase;
            EXPECT_LE(f.*c.phase, 6.283185f) << c.name;
        }
        EXPECT_EQ(steps, 20) << c.name;
    }
}

// Checks that hold on every frame: points 0 to 4 never wave, and from point 5 the wave's bound
// grows by 0.005 a point. Dorsal points 9 to 12 and pelvic point 0 stay 0, and the pectoral ripple
// and eye roll stay within small bounds.
TEST(FishAnimation, ArraysFollowTheirRules) {
    RandomSource random = RandomSource::seeded(1);
    Fish f = straightFish(0);
    for (int frame = 0; frame < 40; ++frame) {
        const FishPose pose = f.stepsBeforeDrawing(0, random);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(pose.wave[i], 0) << "the head never waves";
        for (int i = 9; i < 13; ++i) EXPECT_EQ(pose.dorsalRipple[i], 0);
        EXPECT_EQ(pose.pelvicRipple[0], 0);
        for (float r : pose.pectoralRipple) EXPECT_LE(std::fabs(r), 0.05f);
        for (int i = 5; i < 18; ++i) EXPECT_LE(std::fabs(pose.wave[i]), float(i - 5) * 0.005f + 1e-6f);
        EXPECT_LE(std::fabs(pose.eyeRoll), 0.008f);
    }
}

// Wandering runs only when the fish is neither chasing food nor colliding. It then resets the
// counter from a draw, 1234 % 100 = 34; otherwise the counter and the random source are left
// alone.
TEST(FishWander, AFishChasingFoodOrCollidingDoesNotWander) {
    struct Case {
        bool chasing, colliding, wanders;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false},
                          Case{true, true, false}}) {
        Fish f = straightFish(0, 0, 0, -80);
        f.chasingFood = c.chasing;
        f.colliding = c.colliding;
        f.wanderCounter = 201;
        RandomSource random = RandomSource::replaying({1234});
        f.wander(random);
        if (c.wanders) {
            EXPECT_EQ(f.wanderCounter, 1234 % 100);
            EXPECT_GT(random.drawn(), 0u);
        } else {
            EXPECT_EQ(f.wanderCounter, 201) << "chasing " << c.chasing << ", colliding " << c.colliding;
            EXPECT_EQ(random.drawn(), 0u);
        }
    }
}

}  // namespace
