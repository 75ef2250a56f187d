/*
 * Checks how a fish sets its steering targets: turn() and tilt() change targetYaw and targetPitch
 * by kind, and a handful of helpers are checked from tables. Each parameterised case builds a fish
 * with straightFish, gives it a replaying random source and calls the method once. It then
 * compares the new target with the expected one and counts the random numbers drawn, so a kind
 * that draws one number too many or too few fails even when the angle comes out right. PrintTo and
 * the name generator both use the case's name, so failures and test names read the same.
 */
#include "FishTesting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Every random draw of these tests gives this number: a turn by chance is
// then 1234 % 170 = 44, a small turn 1234 % 15 = 4, a sidestep
// 1234 % 10 + 10 = 14, a random tilt 1234 % 15 + 15 = 19 degrees.
constexpr int kDraw = 1234;

// One row of the turn table: the fish starts at yaw with targetYaw at depth z, turn() gets amount,
// side and kind, and the row gives the target and heading expected afterwards.
struct TurnCase {
    const char* name;
    int kind;
    bool side;
    float yaw;        // heading, and the target when settled
    float targetYaw;  // where the last turn was going
    // Depth matters for QuarterTurn, which acts only inside a turn band: -80 lies in one and -95
    // does not, which is why QuarterOutsideTheTurnBand keeps its target.
    float z;
    float amount;
    float expectedTarget;
    float expectedYaw;  // moved by a whole turn along with the target, past +-360
    int draws;          // random numbers the kind takes
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print a parameter in
// failure messages.
void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class TurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnTest, ChangesTheTargetByItsKind) {
    const TurnCase& c = GetParam();
    Fish f = straightFish(c.yaw, 0, 0, c.z);
    f.targetYaw = c.targetYaw;
    RandomSource random = RandomSource::replaying({kDraw});

    // Worked rows: RandomTurn from 200 goes back by 44 to 156, and from 100 on to 144. TurnAround
    // adds or subtracts 180 (200 to 20, -300 to -120). SmallTurn moves 4 one way or the other by
    // side and heading (10 to 14 or 6, 120 to 116). TurnBy truncates 12.7 to 12 and uses its size
    // with side choosing the sign (10 to 22 or -2). When a target passes ±360, a whole turn is
    // taken off: Flee from 300 reaches 480 and is stored as 120 with yaw -60.
    f.turn(c.amount, c.side, c.kind, random);

    EXPECT_FLOAT_EQ(f.targetYaw, c.expectedTarget);
    EXPECT_FLOAT_EQ(f.yaw, c.expectedYaw);  // turn() sets a target; the head follows later
    // The last body point follows the heading, including the 360 shift, stored as a whole number
    // of degrees.
    EXPECT_EQ(f.pointYaw[17], int(c.expectedYaw));
    // drawn() counts what the replaying source handed out. The table gives 0 for kinds that are
    // fully determined by the fish's state.
    EXPECT_EQ(random.drawn(), std::size_t(c.draws));
}

// Yaw 10 heads toward -x (headingNegX); yaw 120 toward +x.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Kinds, TurnTest,
    ::testing::Values(
        TurnCase{"RandomAboveHalfTurnTurnsBack", Fish::RandomTurn, false, 200, 200, -80, 0, 156, 200, 1},
        TurnCase{"RandomOtherwiseTurnsOn", Fish::RandomTurn, false, 100, 100, -80, 0, 144, 100, 1},
        TurnCase{"TurnAroundFromAbove180", Fish::TurnAround, false, 200, 200, -80, 0, 20, 200, 0},
        TurnCase{"TurnAroundFromBelow", Fish::TurnAround, false, -300, -300, -80, 0, -120, -300, 0},
        TurnCase{"SmallTowardFalseWhileHeadingNegX", Fish::SmallTurn, false, 10, 10, -80, 0, 14, 10, 1},
        TurnCase{"SmallTowardTrueWhileHeadingNegX", Fish::SmallTurn, true, 10, 10, -80, 0, 6, 10, 1},
        TurnCase{"SmallTowardFalseWhileHeadingPosX", Fish::SmallTurn, false, 120, 120, -80, 0, 116, 120, 1},
        TurnCase{"QuarterAbove180", Fish::QuarterTurn, false, 200, 200, -80, 0, 110, 200, 0},
        TurnCase{"QuarterUpTo180", Fish::QuarterTurn, false, 180, 180, -80, 0, 270, 180, 0},
        TurnCase{"QuarterFromZeroDown", Fish::QuarterTurn, false, 0, 0, -80, 0, -90, 0, 0},
        TurnCase{"QuarterBelowMinus180", Fish::QuarterTurn, false, -200, -200, -80, 0, -110, -200, 0},
        TurnCase{"QuarterOutsideTheTurnBand", Fish::QuarterTurn, false, 200, 200, -95, 0, 200, 200, 0},
        TurnCase{"AvoidTowardTrueWhileHeadingPosX", Fish::Avoid, true, 120, 120, -80, 0, 134, 120, 1},
        TurnCase{"FleeTowardFalseWhileHeadingNegX", Fish::Flee, false, 10, 10, -80, 0, 190, 10, 0},
        TurnCase{"FleeTowardTrueWhileHeadingNegX", Fish::Flee, true, 10, 10, -80, 0, -170, 10, 0},
        TurnCase{"ByAmountTruncated", Fish::TurnBy, false, 10, 10, -80, 12.7f, 22, 10, 0},
        TurnCase{"ByNegativeAmountUsesItsSize", Fish::TurnBy, true, 10, 10, -80, -12.7f, -2, 10, 0},
        // 300 + 180 is 480: target, head and body all go back by 360.
        TurnCase{"PastAFullTurnGoesOneTurnBack", Fish::Flee, false, 300, 300, -80, 0, 120, -60, 0},
        TurnCase{"AtAFullTurnAndOnward", Fish::SmallTurn, false, 360, 360, -80, 0, 4, 0, 1},
        TurnCase{"BelowAFullTurnBackward", Fish::Flee, false, -200, -200, -80, 0, -20, 160, 0},
        TurnCase{"NothingWhileATurnIsUnderWay", Fish::TurnAround, false, 10, 40, -80, 0, 40, 10, 0}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

struct TiltCase {
    const char* name;
    int kind;
    bool up;
    float targetPitch;
    float amount;
    float expected;
    int draws;
};

void PrintTo(const TiltCase& c, std::ostream* out) { *out << c.name; }

class TiltTest : public ::testing::TestWithParam<TiltCase> {};

// Worked rows: RandomTilt goes 19 down from 40 to 21 and 19 up from 0. Nudge moves by 1 and stops
// at -45. TiltBy from -30 down by 40 gives -70, which is clamped to -45. The table expects TiltBy
// to leave the target untouched when the target's size plus the amount exceeds 90 (40 + 60, 60 +
// 40), without clamping an out-of-range target.
TEST_P(TiltTest, ChangesTheTargetPitchByItsKind) {
    const TiltCase& c = GetParam();
    Fish f = straightFish(0);
    f.targetPitch = c.targetPitch;
    RandomSource random = RandomSource::replaying({kDraw});

    f.tilt(c.amount, c.up, c.kind, random);

    EXPECT_FLOAT_EQ(f.targetPitch, c.expected);
    EXPECT_EQ(random.drawn(), std::size_t(c.draws));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Kinds, TiltTest,
    ::testing::Values(
        TiltCase{"RandomFromAboveDips", Fish::RandomTilt, false, 40, 0, 21, 1},
        TiltCase{"RandomFromLevelClimbs", Fish::RandomTilt, false, 0, 0, 19, 1},
        TiltCase{"Reverse", Fish::Reverse, false, 30, 0, -30, 0},
        TiltCase{"NudgeUp", Fish::Nudge, true, 10, 0, 11, 0},
        TiltCase{"NudgeDownClamped", Fish::Nudge, false, -45, 0, -45, 0},
        TiltCase{"ByAmountUp", Fish::TiltBy, true, 10, 20, 30, 0},
        TiltCase{"ByAmountDownClamped", Fish::TiltBy, false, -30, 40, -45, 0},
        TiltCase{"ByAmountRefusedPast90", Fish::TiltBy, false, 40, 60, 40, 0},
        // A refused tilt does not clamp either.
        TiltCase{"RefusedLeavesAnOutOfRangeTarget", Fish::TiltBy, true, 60, 40, 60, 0}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

TEST(FishSteering, SpeedStepsTowardItsTargetWithinItsLimits) {
    // One call moves the speed by at most one step and never past its target. For example, 0.35
    // with step 0.4 stops at 0.4, and 0.06 with step 0.1 stops at 0.05.
    struct Case {
        float speed, step, target, expected;
    };
    for (const Case& c : {Case{0.1f, 0.05f, 0.3f, 0.15f}, Case{0.3f, 0.1f, 0.1f, 0.2f},
                          Case{0.2f, 0.1f, 0.2f, 0.2f}, Case{0.35f, 0.4f, 0.4f, 0.4f},
                          Case{0.06f, 0.1f, 0.05f, 0.05f}}) {
        Fish f;
        f.speed = c.speed;
        f.setSpeedTarget(c.step, c.target);
        EXPECT_FLOAT_EQ(f.speed, c.expected) << c.speed << " toward " << c.target;
    }
}

TEST(FishSteering, SizeChangesByTwoWithinFourAndSix) {
    struct Case {
        float size;
        bool grow;
        float expected;
    };
    // A change of 2 is cut at the limits: 5 grown gives 6, not 7, and 5 shrunk gives 4.
    for (const Case& c : {Case{5, true, 6}, Case{6, true, 6}, Case{4, false, 4}, Case{6, false, 4},
                          Case{5, false, 4}}) {
        Fish f;
        f.size = c.size;
        f.changeSize(2.0f, c.grow);
        EXPECT_FLOAT_EQ(f.size, c.expected) << c.size << (c.grow ? " grown" : " shrunk");
    }
}

TEST(FishSteering, TurnBandsAreOpenIntervals) {
    struct Case {
        float z;
        bool inBand;
    };
    // The bands' ends at -60, -75 and -90 are excluded, while points just inside them such as -61,
    // -80 and -89.9 count.
    for (const Case& c : {Case{-60, false}, Case{-61, true}, Case{-75, false}, Case{-80, true},
                          Case{-89.9f, true}, Case{-90, false}, Case{-95, false}}) {
        Fish f;
        f.z = c.z;
        EXPECT_EQ(f.inTurnBand(), c.inBand) << c.z;
    }
}

TEST(FishSteering, DirectionMarksFollowTheHeadingRanges) {
    struct Case {
        float heading;
        bool negX, posZ;
    };
    // Heading -x covers 0 to 90 and 270 to 360, and the mirrored -90 and -271 to -360. Heading +z
    // covers 0 to 180 and -180 to -360. Since targetYaw equals yaw here, the target marks must
    // agree with the heading marks.
    for (const Case& c : {Case{0, true, true}, Case{90, true, true}, Case{91, false, true},
                          Case{180, false, true}, Case{181, false, false}, Case{270, true, false},
                          Case{360, true, false}, Case{-90, true, false}, Case{-91, false, false},
                          Case{-180, false, true}, Case{-271, true, true}, Case{-360, true, true}}) {
        Fish f;
        f.yaw = c.heading;
        f.targetYaw = c.heading;
        f.updateMarks();
        EXPECT_EQ(f.headingNegX, c.negX) << c.heading;
        EXPECT_EQ(f.headingPosX, !c.negX) << c.heading;
        EXPECT_EQ(f.headingPosZ, c.posZ) << c.heading;
        EXPECT_EQ(f.targetNegX, c.negX) << c.heading;
        EXPECT_EQ(f.targetNegZ, !c.posZ) << c.heading;
    }
}

TEST(FishSteering, AngleBetweenLinesIsAcuteAndGuarded) {
    // Perpendicular, parallel, 45 degrees, and a vertical line.
    EXPECT_NEAR(angleBetweenLines(0, 0, 1, 0, 0, 0, 0, 1), 90, 0.01);
    EXPECT_NEAR(angleBetweenLines(0, 0, 1, 1, 5, 5, 7, 7), 0, 0.01);
    EXPECT_NEAR(angleBetweenLines(0, 0, 1, 0, 0, 0, 1, 1), 45, 0.01);
    // A direction of (-1, 1) makes 135 degrees with the x axis; the result is folded to the acute
    // 45.
    EXPECT_NEAR(angleBetweenLines(0, 0, -1, 1, 0, 0, 1, 0), 45, 0.01);
    // Slopes 1 and -1 multiply to -1, giving a right angle.
    EXPECT_NEAR(angleBetweenLines(0, 0, 1, 1, 0, 0, 1, -1), 90, 0.01);
}

}  // namespace
