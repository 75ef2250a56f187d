#pragma once

#include "fish/Fish.h"
#include "fish/FoodFlake.h"
#include "scene/TankBounds.h"
#include "settings/FishPopulation.h"

#include <GL/gl.h>

#include <cstdint>

// Which fish slots swim, and as which species: slots are handed out in
// species order, at most 14 in all.
struct TankRoster {
    int count = 0;
    int species[kFishSlots] = {};
};
TankRoster rosterOf(const FishPopulation& population);

// The fish, the food and the mouse's ways into them: the pool of fourteen
// fish, the ten flake slots, and the invisible strips that turn a feeding
// click into a point of the tank. The view owns one and calls it in the
// frame's order.
class FishTank {
public:
    static constexpr int poolSize = kFishSlots;
    static constexpr int flakeSlots = 10;
    static constexpr int columnStrips = 50;
    static constexpr int rowStrips = 10;

    // Start-up, once the tank's extent is known: fish start positions and
    // walls, and the pick strips.
    void layout(const TankBounds& tank);
    // Start-up: every flake slot gets its shape.
    void initFlakes();

    // The frame's fish: each fish in the tank drawn with its species skin
    // and advanced, then its food seeking (Feed mode only), its eating and
    // its collisions. With no textures given, nothing is drawn: the same
    // steps run as simulation only.
    void advanceFish(const FishPopulation& population, std::int32_t mode,
                     const GLuint* speciesTextures);
    // After all fish: neighbours close above each other drift apart.
    void separateVertically(const FishPopulation& population);
    // The frame's falling food, drawn (or, with draw false, only advanced).
    void advanceFlakes(bool draw);
    // The flakes that fish `slot` eats now: those in reach of its nose.
    int eatFlakes(int slot);

    // Feed mode, every frame: sweeps the strips and resolves a pending
    // click into a flake.
    void runFeedPicking(std::int32_t mouseX, std::int32_t mouseY, bool& feedRequest);
    // Touch, ZoomIn and ZoomOut: the fish under a pending click darts away,
    // grows or shrinks.
    void runFishPicking(std::int32_t mouseX, std::int32_t mouseY, bool& buttonDown,
                        std::int32_t mode, const FishPopulation& population);

    // The strips sweep and pick whether or not they are drawn: drawn with
    // alpha 0 as the last thing of a frame, they change no pixel.
    bool drawPickStrips = false;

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
    void sweepStrips();
    // The hit count of a selection pass of `draw` around the mouse, with a
    // pick window of `window` pixels and the frame's own projection.
    template <typename Draw>
    int pickHits(std::int32_t mouseX, std::int32_t mouseY, double window, Draw&& draw);
    // The lowest strip name hit, or -1.
    template <typename Draw>
    int firstStripHit(std::int32_t mouseX, std::int32_t mouseY, Draw&& draw);

    GLuint selectBuffer_[512] = {};
};
