#pragma once

#include "platform/RandomSource.h"

#include <cstdint>

// One flake of food: a small straw-coloured ellipse that sinks, tumbling
// and circling its drop point, until a fish eats it or it has sunk eleven
// units. The tank has kFlakeSlots of them, reused. Its drawing is in
// fish/FoodFlakeDrawing.h.
class FoodFlake {
public:
    // New random drift, tumble, spin and fall speed, alive again.
    void initFlake(platform::RandomSource& random);
    // Starts the flake at a drop point.
    void place(float x, float y, float z, platform::RandomSource& random);
    bool isActive() const { return active; }

    // One frame, after the flake is drawn: records where the flake is, frees
    // a finished slot, and lets it sink one step.
    void advance(platform::RandomSource& random);

    void eat() { alive = 0.0f; }
    bool isAlive() const { return int(alive) != 0; }
    // A fish whose nose is this close eats the flake.
    bool withinReach(float noseX, float noseY, float noseZ) const;

    float driftX = 0;
    float fallY = 1.0f;
    float driftZ = 0;
    float tumble = 0;
    float spin = 0;
    float fallSpeed = 0.005f;
    float alive = 0.0f;
    float worldX = 0, worldY = 0, worldZ = 0;
    float dropX = 0, dropY = 0, dropZ = -70;
    bool active = false;
};
