#pragma once

#include "fish/Fish.h"
#include "fish/FishConstants.h"
#include "fish/FishInteraction.h"
#include "fish/FoodFlake.h"
#include "fish/TankBounds.h"
#include "settings/FishPopulation.h"

#include <cstdint>

// Which fish slots swim, and as which species: slots are handed out in
// species order, at most kFishSlots in all.
struct TankRoster {
    int count = 0;
    int species[kFishSlots] = {};
};
TankRoster rosterOf(const FishPopulation& population);

// The fish and the food, in plain C++: the pool of fish, the flake slots,
// and the invisible strips that sweep the feeding plane so that a click
// can be turned into a point of it. The scene owns one and runs it in the
// frame's order, handing in the drawing where the frame draws.
class FishTank {
public:
    static constexpr int poolSize = kFishSlots;
    static constexpr int flakeSlots = kFlakeSlots;
    static constexpr int columnStrips = 50;
    static constexpr int rowStrips = 10;

    // Fish at the values Fish() gives, for tests.
    FishTank() = default;
    // The scene's pool: every fish with its random start, in slot order.
    explicit FishTank(platform::RandomSource& random);

    // Start-up, once the tank's extent is known: fish start positions and
    // walls, and the pick strips.
    void layout(const TankBounds& tank, platform::RandomSource& random);
    // Start-up: every flake slot gets its first random motion.
    void initFlakes(platform::RandomSource& random);

    // The frame's fish: each fish in the tank takes its steps with
    // `drawFish(pose)` between those before and those after drawing; then
    // its food seeking (Feed only), its eating and its collisions.
    template <typename DrawFish>
    void advanceFish(const FishPopulation& population, FishInteraction interaction,
                     platform::RandomSource& random, DrawFish&& drawFish);
    // The same steps with nothing drawn.
    void advanceFish(const FishPopulation& population, FishInteraction interaction,
                     platform::RandomSource& random) {
        advanceFish(population, interaction, random, [](const FishPose&) {});
    }
    // After all fish: neighbours close above each other drift apart.
    void separateVertically(const FishPopulation& population, platform::RandomSource& random);

    // The frame's falling food: each active flake is drawn with
    // `drawFlake(flake)`, then sinks a step.
    template <typename DrawFlake>
    void advanceFlakes(platform::RandomSource& random, DrawFlake&& drawFlake);
    void advanceFlakes(platform::RandomSource& random) {
        advanceFlakes(random, [](const FoodFlake&) {});
    }
    // The flakes that fish `slot` eats now: those in reach of its nose.
    int eatFlakes(int slot);

    // Feed mode, every frame: the strips move on one step.
    void sweepStrips();
    // A pending feed click over strip `column` and strip `row` (-1 for
    // none): a coordinate within the tank is latched, and once both are, a
    // flake drops there into the first free slot (or none, when all are
    // falling). True when the click is used up.
    bool resolveFeedClick(int column, int row, platform::RandomSource& random);

    Fish fish[poolSize];
    FoodFlake flakes[flakeSlots];
    float snapshots[poolSize][3] = {};

    float pickColumns[columnStrips][3] = {};
    float pickRows[rowStrips][3] = {};
    bool columnsSweepRight = false, rowsSweepUp = false;
    bool xLatched = false, yLatched = false;
    float latchedX = 0, latchedY = 0;
    TankBounds bounds{};

private:
    // Fish `slot`'s steps after its drawing, up to its snapshot.
    void afterDrawing(int slot, int inTank, FishInteraction interaction, platform::RandomSource& random);
};

template <typename DrawFish>
void FishTank::advanceFish(const FishPopulation& population, FishInteraction interaction,
                           platform::RandomSource& random, DrawFish&& drawFish) {
    const TankRoster roster = rosterOf(population);
    for (int i = 0; i < roster.count; ++i) {
        fish[i].swimFish(roster.species[i], random, drawFish);
        afterDrawing(i, roster.count, interaction, random);
    }
}

template <typename DrawFlake>
void FishTank::advanceFlakes(platform::RandomSource& random, DrawFlake&& drawFlake) {
    for (FoodFlake& flake : flakes) {
        if (!flake.isActive()) continue;
        drawFlake(static_cast<const FoodFlake&>(flake));
        flake.advance(random);
    }
}
