#include "fish/FishTank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using platform::RandomSource;

bool finite(const Fish& f) {
    const float values[] = {f.x,       f.y,      f.z,      f.yaw,     f.pitch,  f.targetYaw, f.targetPitch,
                            f.speed,   f.size,   f.noseX,  f.noseY,   f.noseZ,  f.boxMinX,   f.boxMaxX,
                            f.boxMinY, f.boxMaxY, f.boxMinZ, f.boxMaxZ, f.eyeRoll, f.wavePhase, f.tailPhase};
    return std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); });
}

// How far a fish is outside the walls of its box (0 inside).
float outside(const Fish& f) {
    return std::max({0.0f, kWallXMin - f.x, f.x - kWallXMax, kWallZMin - f.z, f.z - kWallZMax,
                     f.y - f.wallYTop, f.wallYBottom - f.y});
}

// A hundred thousand frames of a full tank with food dropping now and
// then, through every mode: nothing becomes NaN or infinite, and a fish
// that strays past a wall always comes back.
TEST(FishLongRun, AFullTankStaysFiniteAndEveryExcursionEnds) {
    RandomSource random = RandomSource::seeded(12345);
    const TankBounds bounds{-59, 59, 21, -21, -50};
    FishTank tank(random);
    tank.layout(bounds, random);
    tank.initFlakes(random);
    FishPopulation population;
    population.counts.fill(1);

    constexpr int kFrames = 100000;
    using enum FishInteraction;
    const FishInteraction modes[] = {Feed, Feed, Touch, Feed, ZoomIn, Feed, None, Feed};
    float largest = 0, largestBehind = 0;
    int longest = 0, excursions = 0, eaten = 0;
    int running[FishTank::poolSize] = {};
    int drops = 0;

    for (int frame = 0; frame < kFrames; ++frame) {
        const FishInteraction mode = modes[frame / (kFrames / 8)];
        if (frame % 97 == 0) {
            // Food anywhere a click on a 1920 x 1080 screen could put it.
            for (FoodFlake& flake : tank.flakes) {
                if (flake.isActive()) continue;
                const float x = float(random.draw() % 8200) / 100 - 41;
                const float y = float(random.draw() % 4200) / 100 - 21;
                flake.place(x, y - 2, -70, random);
                ++drops;
                break;
            }
        }
        if (frame % 1000 == 0) tank.fish[frame / 1000 % 14].changeSize(2, frame % 3000 != 0);

        int alive = 0;
        for (const FoodFlake& flake : tank.flakes) alive += flake.isActive() && flake.isAlive();
        tank.advanceFish(population, mode, random);
        for (const FoodFlake& flake : tank.flakes) alive -= flake.isActive() && flake.isAlive();
        eaten += alive;
        tank.separateVertically(population, random);
        tank.advanceFlakes(random);

        for (int i = 0; i < FishTank::poolSize; ++i) {
            const Fish& f = tank.fish[i];
            ASSERT_TRUE(finite(f)) << "fish " << i << " at frame " << frame;
            const float out = outside(f);
            largestBehind = std::max(largestBehind, kWallZMin - f.z);
            if (out > 0) {
                largest = std::max(largest, out);
                ++running[i];
            } else if (running[i] > 0) {
                longest = std::max(longest, running[i]);
                ++excursions;
                running[i] = 0;
            }
        }
    }
    for (int i = 0; i < FishTank::poolSize; ++i) longest = std::max(longest, running[i]);

    std::printf("%d frames, %d flakes dropped, %d eaten: %d excursions past a wall, the largest %.2f "
                "units (%.2f behind the back wall), the longest %d frames\n",
                kFrames, drops, eaten, excursions, largest, largestBehind, longest);
    RecordProperty("largestExcursion", std::to_string(largest));
    RecordProperty("longestExcursionFrames", longest);
    EXPECT_GT(eaten, 50) << "fish find the food";
    // Fish come out of their box toward the food, which falls 15 units in
    // front of it, and while a long turn carries them; they stay well
    // behind the camera (75 units in front of the box) and come back.
    EXPECT_LT(largest, 60.0f);
    EXPECT_LT(longest, 20000);
    // The back wall holds: behind it the background would hide the fish.
    EXPECT_LT(largestBehind, 0.5f);
}

}  // namespace
