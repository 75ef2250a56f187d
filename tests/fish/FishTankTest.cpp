#include "FishTesting.h"
#include "fish/FishTank.h"
#include "ui/RequestCode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

FishPopulation populationOf(std::initializer_list<std::pair<int, int>> speciesCounts) {
    FishPopulation population;
    for (auto [species, count] : speciesCounts) population.counts[species] = count;
    return population;
}

// A falling flake seen at (x, y, z).
void flakeAt(FoodFlake& flake, float x, float y, float z) {
    flake.active = true;
    flake.alive = 1.0f;
    flake.worldX = x, flake.worldY = y, flake.worldZ = z;
}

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
        for (int i = 0; i < FishTank::poolSize; ++i) tank.fish[i] = straightFish(0, float(i) * 8 - 50);
    }

    FishTank tank;
};

TEST_F(FishTankTest, WithNoFishNothingIsUpdated) {
    Fish before[FishTank::poolSize];
    for (int i = 0; i < FishTank::poolSize; ++i) before[i] = tank.fish[i];
    tank.advanceFish(populationOf({}), Feed, nullptr);
    tank.separateVertically(populationOf({}));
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
    tank.advanceFish(one, Feed, nullptr);
    tank.separateVertically(one);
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
    for (const Case& c : {Case{5, 5, false}, Case{4, 5, true}, Case{6, 5, false}}) {
        Fish a = straightFish(0, 0, 0, -90);     // heading -x
        Fish b = straightFish(180, 1, 0, -90);   // heading +x, nose to nose
        a.size = c.sizeA, b.size = c.sizeB;
        a.updateNoseAndBox(), b.updateNoseAndBox();
        a.collideWith(b);
        EXPECT_TRUE(a.colliding && b.colliding);
        EXPECT_FLOAT_EQ(a.targetYaw, c.aTurns ? -180 : 0) << c.sizeA << " meets " << c.sizeB;
        EXPECT_FLOAT_EQ(b.targetYaw, c.aTurns ? 180 : 360) << c.sizeA << " meets " << c.sizeB;
    }
}

TEST(FishCollision, OnOneLineTheFishInFrontHurriesOn) {
    Fish a = straightFish(0, 0, 0, -90);
    Fish b = straightFish(0, -1, 0, -90);  // ahead of a, both heading -x
    a.speed = 0.2f, b.speed = 0.1f;
    a.collideWith(b);
    EXPECT_FLOAT_EQ(b.speed, 0.2f);
    EXPECT_FLOAT_EQ(a.speed, 0.2f);

    Fish c = straightFish(0, -1, 0, -90), d = straightFish(0, 0, 0, -90);  // c in front
    c.speed = 0.1f, d.speed = 0.2f;
    c.collideWith(d);
    EXPECT_FLOAT_EQ(c.speed, 0.2f);
    EXPECT_FLOAT_EQ(d.speed, 0.2f);
}

TEST(FishCollision, CrossingFishSidestep) {
    Fish a = straightFish(0, 0, 0, -90);
    Fish b = straightFish(90, 0.5f, 0, -90.5f);  // crossing a's path toward +z
    const int avoid = seedAndPeek(3) % 10 + 10;
    a.collideWith(b);
    // a takes a sidestep of 10 to 19 degrees; b is left to its own pass.
    EXPECT_FLOAT_EQ(a.targetYaw, float(-avoid));
    EXPECT_FLOAT_EQ(b.targetYaw, 90);
}

TEST(FishCollision, BoxesApartDoNotCollide) {
    Fish a = straightFish(0, 0, 0, -90), b = straightFish(180, 8, 0, -90);
    a.collideWith(b);
    EXPECT_FALSE(a.colliding || b.colliding);
    EXPECT_FLOAT_EQ(b.targetYaw, 180);
}

TEST_F(FishTankTest, CloseNeighboursDriftApartUpAndDown) {
    const FishPopulation two = populationOf({{0, 2}});
    for (float gap : {4.9f, 5.0f}) {
        tank.snapshots[0][0] = 0, tank.snapshots[0][1] = 2, tank.snapshots[0][2] = -90;
        tank.snapshots[1][0] = gap, tank.snapshots[1][1] = 0, tank.snapshots[1][2] = -90;
        tank.fish[0].targetPitch = tank.fish[1].targetPitch = 0;
        tank.separateVertically(two);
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
        f.seekFood(flakes);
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

TEST(FishFood, AFlakeOutOfReachIsIgnoredAndOneAtTheNoseSlowsTheFish) {
    Fish far = straightFish(0, 0, 0, -90);
    FoodFlake flakes[FishTank::flakeSlots];
    flakeAt(flakes[0], -30, 0, -90);
    far.chasingFood = true;
    far.seekFood(flakes);
    EXPECT_FALSE(far.chasingFood);

    Fish near = straightFish(0, 0, 0, -90);
    near.speed = 0.3f;
    flakeAt(flakes[0], -2, 0.5f, -90);
    near.seekFood(flakes);
    EXPECT_TRUE(near.chasingFood);
    // Speeding up toward 0.2 first, then slowing at the food.
    EXPECT_FLOAT_EQ(near.speed, 0.1f);
}

TEST(FishFood, TheClimbAngleIsNeverRefused) {
    Fish f = straightFish(0, 0, 0, -90);
    f.targetPitch = -45;
    FoodFlake flake;
    flakeAt(flake, f.noseX - 0.5f, 10, -90);  // almost straight above the nose
    const float climb = f.climbAngle(flake);
    EXPECT_GE(climb, 0);
    EXPECT_LE(climb, 45);  // from -45, more than 45 would be refused
    f.tilt(climb, true, Fish::TiltBy);
    EXPECT_GT(f.targetPitch, -45);
}

TEST_F(FishTankTest, ChasingStaysSetAfterFeedModeAndTheChaserDoesNotWander) {
    const FishPopulation one = populationOf({{0, 1}});
    tank.fish[0] = straightFish(0, 0, 0, -80);
    flakeAt(tank.flakes[0], -10, 0, -80);
    tank.advanceFish(one, Feed, nullptr);
    ASSERT_TRUE(tank.fish[0].chasingFood);

    tank.flakes[0].active = false;  // the food is gone
    tank.fish[0].wanderCounter = 500;
    for (int frame = 0; frame < 10; ++frame) tank.advanceFish(one, Touch, nullptr);
    EXPECT_TRUE(tank.fish[0].chasingFood);
    EXPECT_EQ(tank.fish[0].wanderCounter, 500);

    tank.advanceFish(one, Feed, nullptr);
    EXPECT_FALSE(tank.fish[0].chasingFood);
}

TEST_F(FishTankTest, TheFishInTheLowerSlotEatsAFlakeBothReachOnce) {
    tank.fish[0] = straightFish(0, 0, 0, -90);
    tank.fish[1] = straightFish(0, 0.5f, 0, -90);
    flakeAt(tank.flakes[2], tank.fish[0].noseX, 0, -88);
    EXPECT_EQ(tank.eatFlakes(0), 1);
    EXPECT_EQ(tank.eatFlakes(1), 0);
    EXPECT_FALSE(tank.flakes[2].isAlive());
    // It disappears at its next drawing.
    tank.advanceFlakes(false);
    EXPECT_FALSE(tank.flakes[2].isActive());
}

TEST_F(FishTankTest, FishEatInEveryMode) {
    const FishPopulation one = populationOf({{0, 1}});
    for (std::int32_t mode : {Touch, ZoomIn, ZoomOut, Idle, Feed}) {
        tank.fish[0] = straightFish(0, 0, 0, -90);
        flakeAt(tank.flakes[0], -1.5f, 0, -90);
        tank.advanceFish(one, mode, nullptr);
        EXPECT_FALSE(tank.flakes[0].isAlive()) << mode;
    }
}

}  // namespace
