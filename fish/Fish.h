#pragma once

#include "fish/FishConstants.h"
#include "fish/FishInteraction.h"
#include "fish/FishMesh.h"
#include "fish/FishPose.h"
#include "platform/RandomSource.h"

#include <cstdint>

class FoodFlake;
struct TankBounds;

// One fish of the tank: its state and its steering, in plain C++. A frame
// of a fish is a short run of named steps: the steps before drawing produce
// a pose, the drawing (fish/FishDrawing.h) takes the pose, and the steps
// after drawing move the fish and bounce it off the walls of its box.
// Every step that needs chance draws from the RandomSource it is given.
//
// Angles are in degrees. Yaw 0 heads toward -x; yaw 90 toward +z.
class Fish {
public:
    // A fish whose random starting values are 0, for tests and pictures
    // that set what they need.
    Fish() = default;
    // A fish of the scene: a random target pitch and heading, and random
    // starts for the mouth and for wandering, drawn in that order.
    explicit Fish(platform::RandomSource& random);

    // One frame: the steps before drawing, `draw(pose)`, the steps after.
    template <typename Draw>
    void swimFish(int speciesIndex, platform::RandomSource& random, Draw&& draw) {
        const FishPose pose = stepsBeforeDrawing(speciesIndex, random);
        draw(pose);
        stepsAfterDrawing(random);
    }
    // The same frame with nothing drawn.
    void swimFish(int speciesIndex, platform::RandomSource& random) {
        swimFish(speciesIndex, random, [](const FishPose&) {});
    }

    // The frame's steps, in their order.
    FishPose stepsBeforeDrawing(int species, platform::RandomSource& random);  // the five below
    void turnBody(FishPose& pose, platform::RandomSource& random);            // heading and body bend
    void animate(FishPose& pose);  // body wave, jaws, fin ripples
    void rollEyes(platform::RandomSource& random);
    void stepPitch();
    void wander(platform::RandomSource& random);
    void stepsAfterDrawing(platform::RandomSource& random);  // move, walls, nose and box
    bool move();                                             // false when held at an x wall
    void bounceOffWalls(platform::RandomSource& random);
    void updateNoseAndBox();

    // After the drawing, in Feed mode: steer toward a flake in reach.
    void seekFood(const FoodFlake (&flakes)[kFlakeSlots], platform::RandomSource& random);
    // The climb, in degrees, by which the target pitch moves toward a flake
    // the fish points at: enough to aim straight at it, never so much that
    // the tilt would be refused.
    float climbAngle(const FoodFlake& flake) const;
    // After the drawing: give way to, or pass, another fish whose box
    // overlaps this one's.
    void collideWith(Fish& other, platform::RandomSource& random);
    // A click on this fish: Touch makes it dart off, the zooms resize it.
    void respondTo(FishInteraction interaction, platform::RandomSource& random);

    // Steering.
    void setSpeedTarget(float step, float target);
    void changeSize(float amount, bool grow);
    void turn(float amount, bool side, int kind, platform::RandomSource& random);
    void tilt(float amount, bool up, int kind, platform::RandomSource& random);
    bool inTurnBand() const;
    // Recomputes the direction marks from yaw, pitch and their targets.
    void updateMarks();

    // The start of the scene: a random spot, and the top and bottom of the
    // box from the tank.
    void place(const TankBounds& tank, platform::RandomSource& random);

    // The kinds of turn() and tilt().
    enum TurnKind { RandomTurn = 0, TurnAround = 1, SmallTurn = 2, QuarterTurn = 4, Avoid = 5,
                    Flee = 6, TurnBy = 7 };
    enum TiltKind { RandomTilt = 0, Reverse = 3, Nudge = 5, TiltBy = 7 };
    // Values of wallCode.
    enum Wall { NoWall = 0, WallXMin = 1, WallXMax = 2, WallZMin = 3, WallZMax = 4, WallTop = 5,
                WallBottom = 6 };

    float size = 5.0f;
    bool mouthClosed = true;
    float speed = 0.1f;
    float targetPitch = 0;
    float targetYaw = 0;
    float pitch = 0;
    bool chasingFood = false;
    float yaw = 0;
    std::int32_t turnCounter = 0;
    bool headSettled = false;
    bool bodySettled = false;
    std::int32_t pointYaw[fish_mesh::bodyPoints] = {};
    float lastTargetYaw = 0;

    // Phases and frame counters of the body wave and the fin ripples.
    float wavePhase = 0;
    std::int32_t waveCounter = 0;
    std::int32_t mouthCounter = 0;
    float dorsalPhase = 0;
    std::int32_t dorsalCounter = 0;
    float pectoralPhase = 0;
    std::int32_t pectoralCounter = 0;
    float pelvicPhase = 0;
    std::int32_t pelvicCounter = 0;
    float analPhase = 0;
    std::int32_t analCounter = 0;
    float tailPhase = 0;
    std::int32_t tailCounter = 0;

    float eyeRoll = 0;

    float x = 0, y = 0, z = 0;
    bool headingNegX = false, headingPosX = false, pitchUp = false, headingNegZ = false,
         headingPosZ = false;
    bool targetNegX = false, targetPosX = false, targetNegZ = false, targetPosZ = false;
    // The top and bottom of the box, set by place() from the tank (those of
    // a tank from 21 down to -21 until then); its sides are kWallXMin,
    // kWallXMax, kWallZMin and kWallZMax.
    float wallYTop = 11, wallYBottom = -6;
    std::int32_t wallCode = NoWall;
    std::int32_t wanderCounter = 0;
    float boxMaxX = 0, boxMinX = 0, boxMaxY = 0, boxMinY = 0, boxMaxZ = 0, boxMinZ = 0;
    float noseX = 0, noseY = 0, noseZ = 0;
    float tailX = 0, tailY = 0, tailZ = 0;
    bool colliding = false;
    std::int32_t species = 0;
};

// The acute angle in degrees between the line through (x1, z1) and
// (x2, z2) and the line through (x3, z3) and (x4, z4), from their slopes;
// a vertical line or a right angle is guarded by a factor of 10000.
float angleBetweenLines(float x1, float z1, float x2, float z2, float x3, float z3, float x4,
                        float z4);
