/*
 * Checks FishTank's frame-level work and the fish-to-fish and fish-to-food rules it calls on.
 * These cover how a population becomes slot species, the order of the constructor's and layout's
 * random draws, the pick grid and the two-step feed click that latches a column and a row before
 * dropping a flake. They also cover the draw callbacks that advanceFish and advanceFlakes call
 * between a frame's steps, plus collisions, vertical separation and seeking and eating food. Only
 * slots up to the population's fish count take part in a frame; the rest are left as they are.
 * Several tests set a fish's or flake's fields by hand and then call a single method.
 */
#include "FishTesting.h"
#include "fish/FishTank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// Only the listed species get a count; any others keep FishPopulation's default.
FishPopulation populationOf(std::initializer_list<std::pair<int, int>> speciesCounts) {
    FishPopulation population;
    for (auto [species, count] : speciesCounts) population.counts[species] = count;
    return population;
}

// A falling flake seen at (x, y, z).
void flakeAt(FoodFlake& flake, float x, float y, float z) {
    // Only the active flag, alive and the world position are set. Tests that need fallY or drop
    // fields set them themselves.
    flake.active = true;
    flake.alive = 1.0f;
    flake.worldX = x, flake.worldY = y, flake.worldZ = z;
}

// Slots are filled species by species in ascending order, and the fill stops at 14. So 10 + 10
// gives ten 0s and four 1s, and a negative count adds no slot. fishInTank() must match the
// roster's count.
TEST(FishRoster, SlotsGoToSpeciesInOrderUpToFourteen) {
    struct Case {
        FishPopulation population;
        std::vector<int> species;
    };
    const Case cases[] = {
        {populationOf({}), {}},
        {populationOf({{2, 1}, {5, 2}}), {2, 5, 5}},
        {populationOf({{0, 10}, {1, 10}}), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}},
        {populationOf({{0, -3}, {13, 2}}), {13, 13}},
    };
    for (const Case& c : cases) {
        const TankRoster roster = rosterOf(c.population);
        ASSERT_EQ(roster.count, int(c.species.size()));
        for (int i = 0; i < roster.count; ++i) EXPECT_EQ(roster.species[i], c.species[i]) << "slot " << i;
        EXPECT_EQ(roster.count, c.population.fishInTank());
    }
}

class FishTankTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Slot i starts at x = 8i - 50, from -50 for slot 0 up to 54 for slot 13.
        for (int i = 0; i < FishTank::poolSize; ++i) tank.fish[i] = straightFish(0, float(i) * 8 - 50);
    }

    FishTank tank;
    RandomSource random = RandomSource::seeded(1);
};

// Slot 0's expected values come from draws 1000 to 1003, and slot 13's from 1052 to 1055. This
// checks both which field takes which draw and that slots draw in order.
TEST(FishTankStart, EachFishDrawsItsStartInSlotOrder) {
    // Target pitch, target heading, mouth counter, wander counter: four
    // numbers a fish, the first fish first.
    std::vector<int> draws;
    for (int i = 0; i < 4 * FishTank::poolSize; ++i) draws.push_back(1000 + i);
    RandomSource random = RandomSource::replaying(draws);
    const FishTank tank(random);
    // All four draws for every slot are used up by the constructor.
    EXPECT_EQ(random.drawn(), draws.size());
    struct Expected {
        int slot;
        float targetPitch, targetYaw;
        int mouthCounter, wanderCounter;
    };
    for (const Expected& e : {Expected{0, 10, 101, 12, 3}, Expected{13, 17, 153, 4, 55}}) {
        const Fish& f = tank.fish[e.slot];
        EXPECT_FLOAT_EQ(f.targetPitch, e.targetPitch) << e.slot;
        EXPECT_FLOAT_EQ(f.targetYaw, e.targetYaw) << e.slot;
        EXPECT_EQ(f.mouthCounter, e.mouthCounter) << e.slot;
        EXPECT_EQ(f.wanderCounter, e.wanderCounter) << e.slot;
    }
}

TEST(FishTankStart, LayoutPlacesEveryFishAndSetsTheTopAndBottomOfItsBox) {
    RandomSource random = RandomSource::replaying({75, 47, 3});  // x 15 - 30, y 17 - 20, z 3 - 95
    FishTank tank;
    tank.layout(TankBounds{-49, 49, 21, -21, -50}, random);
    for (const Fish& f : tank.fish) {
        EXPECT_FLOAT_EQ(f.x, -15);
        EXPECT_FLOAT_EQ(f.y, -3);
        EXPECT_FLOAT_EQ(f.z, -92);
        EXPECT_FLOAT_EQ(f.wallYTop, 11);
        EXPECT_FLOAT_EQ(f.wallYBottom, -6);
    }
    // Three draws for each slot, and every slot lands at the same place because the draws replay.
    EXPECT_EQ(random.drawn(), 3u * FishTank::poolSize);
    // Entry [0] of column 1 is -49 + 98 / 50 = -47.04. Row 9's entry [1] is -21 + 9 × 7 = 42.
    EXPECT_FLOAT_EQ(tank.pickColumns[1][0], -49 + 98.0f / 50);
    EXPECT_FLOAT_EQ(tank.pickRows[9][1], -21 + 9 * 7);
}

// Columns lie 98 / 50 apart from -49, rows 7 apart from -21.
TEST(FishTankFeeding, AClickLatchesWhatLiesInTheTankAndDropsAFlakeOnceBothAreFound) {
    // Column -1 or row -1 means nothing was found there. Row 9 at 42 lies above the top at 21 and
    // is not latched. A latched column stays until a flake drops, even if a later click finds
    // another.
    RandomSource random = RandomSource::seeded(1);
    FishTank tank;
    tank.layout(TankBounds{-49, 49, 21, -21, -50}, random);

    // Column 10 gives -49 + 10 × 1.96 = -29.4.
    EXPECT_FALSE(tank.resolveFeedClick(10, -1, random));  // no row under the click yet
    EXPECT_TRUE(tank.xLatched);
    EXPECT_FLOAT_EQ(tank.latchedX, -29.4f);
    EXPECT_FALSE(tank.resolveFeedClick(20, 9, random));   // row 9 is above the tank
    EXPECT_FALSE(tank.yLatched);
    EXPECT_FLOAT_EQ(tank.latchedX, -29.4f) << "the first column found stays";

    // Row 3 is -21 + 3 × 7 = 0. The flake drops at y -2 and z -70 into the first free slot, and
    // both latches are cleared.
    EXPECT_TRUE(tank.resolveFeedClick(-1, 3, random));
    EXPECT_FALSE(tank.xLatched || tank.yLatched);
    ASSERT_TRUE(tank.flakes[0].isActive());
    EXPECT_FLOAT_EQ(tank.flakes[0].dropX, -29.4f);
    EXPECT_FLOAT_EQ(tank.flakes[0].dropY, -2);  // two below the row at 0
    EXPECT_FLOAT_EQ(tank.flakes[0].dropZ, -70);
    EXPECT_FALSE(tank.flakes[1].isActive());
}

TEST(FishTankFeeding, WithEveryFlakeFallingAClickIsUsedUpAndDropsNothing) {
    RandomSource random = RandomSource::seeded(1);
    FishTank tank;
    tank.layout(TankBounds{-49, 49, 21, -21, -50}, random);
    // With every slot falling, a further click still returns true: it is used up and clears the
    // latches, and no existing flake is moved.
    for (int drop = 0; drop < FishTank::flakeSlots; ++drop) ASSERT_TRUE(tank.resolveFeedClick(drop, 3, random));
    const float lastX = tank.flakes[FishTank::flakeSlots - 1].dropX;
    EXPECT_TRUE(tank.resolveFeedClick(40, 3, random));
    for (const FoodFlake& flake : tank.flakes) EXPECT_TRUE(flake.isActive());
    EXPECT_FLOAT_EQ(tank.flakes[FishTank::flakeSlots - 1].dropX, lastX);
    EXPECT_FALSE(tank.xLatched || tank.yLatched);
}

TEST_F(FishTankTest, EachFishInTheTankIsDrawnOnceInTheMiddleOfItsSteps) {
    const FishPopulation three = populationOf({{2, 1}, {5, 2}});
    float startX[3];
    for (int i = 0; i < 3; ++i) {
        tank.fish[i] = straightFish(0, float(i) * 8, 0, -90);
        startX[i] = tank.fish[i].x;
    }
    std::vector<FishPose> drawn;
    // Using drawn.size() as the index means the poses must arrive in slot order. Each pose shows
    // the start x, so drawing happens before the move that carries the fish toward -x.
    tank.advanceFish(three, FishInteraction::Feed, random, [&](const FishPose& pose) {
        // Drawn after the steps that pose it, before those that move it.
        EXPECT_FLOAT_EQ(pose.x, startX[drawn.size()]);
        drawn.push_back(pose);
    });
    ASSERT_EQ(drawn.size(), 3u);
    const int species[] = {2, 5, 5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn[i].species, species[i]);
        EXPECT_FLOAT_EQ(drawn[i].yaw, tank.fish[i].yaw);
        EXPECT_LT(tank.fish[i].x, startX[i]) << "fish " << i << " swam on toward -x";
    }
}

TEST_F(FishTankTest, EachFallingFlakeIsDrawnBeforeItSinks) {
    flakeAt(tank.flakes[1], 0, 0, -70);
    tank.flakes[1].fallY = 0.5f;
    flakeAt(tank.flakes[6], 3, 0, -70);
    std::vector<float> drawnFall;
    // Only active flakes are drawn, in slot order (1 then 6). The callback sees fallY before this
    // frame's sink lowers it.
    tank.advanceFlakes(random, [&](const FoodFlake& flake) { drawnFall.push_back(flake.fallY); });
    ASSERT_EQ(drawnFall.size(), 2u);
    EXPECT_FLOAT_EQ(drawnFall[0], 0.5f);
    EXPECT_LT(tank.flakes[1].fallY, 0.5f);
    EXPECT_FALSE(tank.flakes[0].isActive());
}

TEST_F(FishTankTest, WithNoFishNothingIsUpdated) {
    Fish before[FishTank::poolSize];
    for (int i = 0; i < FishTank::poolSize; ++i) before[i] = tank.fish[i];
    // With no fish in the tank, exact equality holds because no fish is touched.
    tank.advanceFish(populationOf({}), FishInteraction::Feed, random);
    tank.separateVertically(populationOf({}), random);
    for (int i = 0; i < FishTank::poolSize; ++i) {
        EXPECT_EQ(tank.fish[i].x, before[i].x);
        EXPECT_EQ(tank.fish[i].turnCounter, before[i].turnCounter);
        EXPECT_EQ(tank.fish[i].mouthCounter, before[i].mouthCounter);
    }
}

TEST_F(FishTankTest, OneFishMeetsNoOtherAndIsNotSeparated) {
    // Slot 1 sits on slot 0 but is not in the tank.
    tank.fish[0] = straightFish(0, 0, 0, -90);
    tank.fish[1] = straightFish(180, 0.5f, 0.5f, -90);
    const Fish outside = tank.fish[1];
    const FishPopulation one = populationOf({{4, 1}});
    tank.advanceFish(one, FishInteraction::Feed, random);
    // Slot 1 overlaps slot 0 but lies past the roster's count, so it neither collides nor
    // separates. Slot 0 takes species 4 from the roster.
    tank.separateVertically(one, random);
    EXPECT_FALSE(tank.fish[0].colliding);
    EXPECT_FLOAT_EQ(tank.fish[0].targetPitch, 0);
    EXPECT_EQ(tank.fish[0].species, 4);
    EXPECT_EQ(tank.fish[1].x, outside.x);
    EXPECT_EQ(tank.fish[1].targetYaw, outside.targetYaw);
}

TEST(FishCollision, HeadOnTheSmallerFishTurnsAwayAndOfTwoAlikeTheOther) {
    struct Case {
        float sizeA, sizeB;
        bool aTurns;
    };
    // The smaller fish turns away. Of two the same size, b turns (target 180 to 360), and a 6
    // meeting a 5 leaves the 5 to turn. When a turns, its target goes from 0 to -180.
    for (const Case& c : {Case{5, 5, false}, Case{4, 5, true}, Case{6, 5, false}}) {
        Fish a = straightFish(0, 0, 0, -90);     // heading -x
        Fish b = straightFish(180, 1, 0, -90);   // heading +x, nose to nose
        a.size = c.sizeA, b.size = c.sizeB;
        // Refreshed after the sizes are set, before the collision test.
        a.updateNoseAndBox(), b.updateNoseAndBox();
        RandomSource random = RandomSource::seeded(1);
        a.collideWith(b, random);
        EXPECT_TRUE(a.colliding && b.colliding);
        EXPECT_FLOAT_EQ(a.targetYaw, c.aTurns ? -180 : 0) << c.sizeA << " meets " << c.sizeB;
        EXPECT_FLOAT_EQ(b.targetYaw, c.aTurns ? 180 : 360) << c.sizeA << " meets " << c.sizeB;
    }
}

TEST(FishCollision, OnOneLineTheFishInFrontHurriesOn) {
    Fish a = straightFish(0, 0, 0, -90);
    // The fish in front is raised to the follower's 0.2, whichever of the two is the caller; the
    // follower keeps its speed.
    Fish b = straightFish(0, -1, 0, -90);  // ahead of a, both heading -x
    a.speed = 0.2f, b.speed = 0.1f;
    RandomSource random = RandomSource::seeded(1);
    a.collideWith(b, random);
    EXPECT_FLOAT_EQ(b.speed, 0.2f);
    EXPECT_FLOAT_EQ(a.speed, 0.2f);

    Fish c = straightFish(0, -1, 0, -90), d = straightFish(0, 0, 0, -90);  // c in front
    c.speed = 0.1f, d.speed = 0.2f;
    c.collideWith(d, random);
    EXPECT_FLOAT_EQ(c.speed, 0.2f);
    EXPECT_FLOAT_EQ(d.speed, 0.2f);
}

TEST(FishCollision, CrossingFishSidestep) {
    Fish a = straightFish(0, 0, 0, -90);
    // b's half-unit offset in z puts it across a's path rather than nose to nose.
    Fish b = straightFish(90, 0.5f, 0, -90.5f);  // crossing a's path toward +z
    RandomSource random = RandomSource::replaying({1234});
    a.collideWith(b, random);
    // a takes a sidestep of 1234 % 10 + 10 degrees; b is left to its own pass.
    EXPECT_FLOAT_EQ(a.targetYaw, -14);
    EXPECT_FLOAT_EQ(b.targetYaw, 90);
}

TEST(FishCollision, BoxesApartDoNotCollide) {
    // Eight units apart, neither fish is flagged and b's target is untouched.
    Fish a = straightFish(0, 0, 0, -90), b = straightFish(180, 8, 0, -90);
    RandomSource random = RandomSource::seeded(1);
    a.collideWith(b, random);
    EXPECT_FALSE(a.colliding || b.colliding);
    EXPECT_FLOAT_EQ(b.targetYaw, 180);
}

TEST_F(FishTankTest, CloseNeighboursDriftApartUpAndDown) {
    const FishPopulation two = populationOf({{0, 2}});
    for (float gap : {4.9f, 5.0f}) {
        // separateVertically reads each fish's x, y and z from snapshots, not from the fish. Fish
        // 0 sits 2 above fish 1, and the loop resets both pitches between gaps.
        tank.snapshots[0][0] = 0, tank.snapshots[0][1] = 2, tank.snapshots[0][2] = -90;
        tank.snapshots[1][0] = gap, tank.snapshots[1][1] = 0, tank.snapshots[1][2] = -90;
        tank.fish[0].targetPitch = tank.fish[1].targetPitch = 0;
        tank.separateVertically(two, random);
        // The horizontal gap must be strictly under 5: 4.9 makes the upper fish climb by 1, while
        // 5.0 does nothing.
        EXPECT_FLOAT_EQ(tank.fish[0].targetPitch, gap < 5 ? 1 : 0) << gap;  // the upper one climbs
        EXPECT_FLOAT_EQ(tank.fish[1].targetPitch, 0);
    }
}

struct SeekCase {
    const char* name;
    float fx, fy, fz;
    float targetYaw;   // expected
    float pitchSign;   // expected sign of targetPitch
};

// A flake 10 ahead and 3 off in z gives a target of ±16. A flake behind gives -163. Any chase sets
// speed 0.2.
TEST(FishFood, SeekingTurnsTowardAFlakeAndClimbsOrDipsWhenPointingAtIt) {
    // The fish heads -x from (0, 0, -90); its nose is 1.61 ahead.
    const SeekCase cases[] = {
        {"ahead and away from the viewer", -10, 0, -93, -16, 0},
        {"ahead and toward the viewer", -10, 0, -87, 16, 0},
        {"behind", 10, 0, -93, -163, 0},
        {"straight ahead above", -10, 5, -90, 0, +1},
        {"straight ahead below", -10, -5, -90, 0, -1},
    };
    for (const SeekCase& c : cases) {
        Fish f = straightFish(0, 0, 0, -90);
        FoodFlake flakes[FishTank::flakeSlots];
        flakeAt(flakes[3], c.fx, c.fy, c.fz);
        RandomSource random = RandomSource::seeded(1);
        f.seekFood(flakes, random);
        EXPECT_TRUE(f.chasingFood) << c.name;
        EXPECT_FLOAT_EQ(f.speed, 0.2f) << c.name;
        EXPECT_FLOAT_EQ(f.targetYaw, c.targetYaw) << c.name;
        if (c.pitchSign == 0) {
            EXPECT_FLOAT_EQ(f.targetPitch, 0) << c.name;
        } else {
            // Aimed straight at the flake: atan(5 / 8.39) is about 31 degrees.
            EXPECT_NEAR(f.targetPitch, c.pitchSign * 30.8f, 0.2f) << c.name;
        }
    }
}

// A flake 30 away clears a chase. One about 0.4 past the nose brings the speed down to 0.1.
TEST(FishFood, AFlakeOutOfReachIsIgnoredAndOneAtTheNoseSlowsTheFish) {
    Fish far = straightFish(0, 0, 0, -90);
    FoodFlake flakes[FishTank::flakeSlots];
    flakeAt(flakes[0], -30, 0, -90);
    far.chasingFood = true;
    RandomSource random = RandomSource::seeded(1);
    far.seekFood(flakes, random);
    EXPECT_FALSE(far.chasingFood);

    Fish near = straightFish(0, 0, 0, -90);
    near.speed = 0.3f;
    flakeAt(flakes[0], -2, 0.5f, -90);
    near.seekFood(flakes, random);
    EXPECT_TRUE(near.chasingFood);
    // Speeding up toward 0.2 first, then slowing at the food.
    EXPECT_FLOAT_EQ(near.speed, 0.1f);
}

TEST(FishFood, TheClimbAngleIsNeverRefused) {
    Fish f = straightFish(0, 0, 0, -90);
    f.targetPitch = -45;
    FoodFlake flake;
    flakeAt(flake, f.noseX - 0.5f, 10, -90);  // almost straight above the nose
    // From -45, the climb must stay between 0 and 45 so that tilt() accepts it.
    const float climb = f.climbAngle(flake);
    EXPECT_GE(climb, 0);
    EXPECT_LE(climb, 45);  // from -45, more than 45 would be refused
    RandomSource random = RandomSource::seeded(1);
    f.tilt(climb, true, Fish::TiltBy, random);
    EXPECT_GT(f.targetPitch, -45);
}

// Outside Feed mode the chase flag stays set and the chaser does not wander, so its counter stays
// at 500 for 10 frames. The next Feed frame, with no flake active, clears the flag.
TEST_F(FishTankTest, ChasingStaysSetAfterFeedModeAndTheChaserDoesNotWander) {
    const FishPopulation one = populationOf({{0, 1}});
    tank.fish[0] = straightFish(0, 0, 0, -80);
    flakeAt(tank.flakes[0], -10, 0, -80);
    tank.advanceFish(one, FishInteraction::Feed, random);
    ASSERT_TRUE(tank.fish[0].chasingFood);

    tank.flakes[0].active = false;  // the food is gone
    tank.fish[0].wanderCounter = 500;
    for (int frame = 0; frame < 10; ++frame) tank.advanceFish(one, FishInteraction::Touch, random);
    EXPECT_TRUE(tank.fish[0].chasingFood);
    EXPECT_EQ(tank.fish[0].wanderCounter, 500);

    tank.advanceFish(one, FishInteraction::Feed, random);
    EXPECT_FALSE(tank.fish[0].chasingFood);
}

TEST_F(FishTankTest, TheFishInTheLowerSlotEatsAFlakeBothReachOnce) {
    tank.fish[0] = straightFish(0, 0, 0, -90);
    tank.fish[1] = straightFish(0, 0.5f, 0, -90);
    // The flake sits at fish 0's nose, 2 nearer in z. Fish 1 is half a unit away and also in
    // reach, but the lower slot eats first.
    flakeAt(tank.flakes[2], tank.fish[0].noseX, 0, -88);
    EXPECT_EQ(tank.eatFlakes(0), 1);
    EXPECT_EQ(tank.eatFlakes(1), 0);
    // Eating marks the flake not alive; it stays active until advanceFlakes next runs.
    EXPECT_FALSE(tank.flakes[2].isAlive());
    // It disappears at its next drawing.
    tank.advanceFlakes(random);
    EXPECT_FALSE(tank.flakes[2].isActive());
}

// One fish starts 1.5 short of a flake in each interaction mode, None included, and must eat it
// every time.
TEST_F(FishTankTest, FishEatInEveryMode) {
    const FishPopulation one = populationOf({{0, 1}});
    for (FishInteraction interaction : {FishInteraction::Touch, FishInteraction::ZoomIn, FishInteraction::ZoomOut,
                                        FishInteraction::None, FishInteraction::Feed}) {
        tank.fish[0] = straightFish(0, 0, 0, -90);
        flakeAt(tank.flakes[0], -1.5f, 0, -90);
        tank.advanceFish(one, interaction, random);
        EXPECT_FALSE(tank.flakes[0].isAlive()) << int(interaction);
    }
}

}  // namespace
