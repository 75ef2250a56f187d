#pragma once

#include "fish/FishPose.h"

#include <cstdint>

class FoodFlake;
struct TankBounds;

// One fish of the tank: its state, its steering and its drawing. A frame of
// a fish is a short run of named steps: the steps before drawing produce a
// pose, the drawing takes the pose, the steps after drawing move the fish
// and bounce it off the walls of its box. drawFish() runs them all;
// swimFish() runs the same steps without drawing.
//
// Angles are in degrees. Yaw 0 heads toward -x; yaw 90 toward +z.
class Fish {
public:
    Fish();
    virtual ~Fish();

    // One frame: the steps and the drawing at the current model-view
    // matrix (the caller has translated to the fish and bound its skin).
    void drawFish(int species);
    // The same frame without any drawing.
    void swimFish(int species);

    // The frame's steps, in their order.
    FishPose stepsBeforeDrawing(int species);  // the five steps below, in order
    void turnBody(FishPose& pose);             // heading and body bend
    void animate(FishPose& pose);              // body wave, jaws, fin ripples
    void rollEyes();
    void stepPitch();
    void wander();
    void drawPose(const FishPose& pose);       // OpenGL; changes no state but partRotation
    void stepsAfterDrawing();                  // move, walls, nose and box
    bool move();                               // false when held at an x wall
    void bounceOffWalls();
    void updateNoseAndBox();

    // After the drawing, in Feed mode: steer toward a flake in reach.
    void seekFood(const FoodFlake (&flakes)[10]);
    // The climb, in degrees, by which the target pitch moves toward a flake
    // the fish points at: enough to aim straight at it, never so much that
    // the tilt would be refused.
    float climbAngle(const FoodFlake& flake) const;
    // After the drawing: give way to, or pass, another fish whose box
    // overlaps this one's.
    void collideWith(Fish& other);

    // Steering.
    void setSpeedTarget(float step, float target);
    void changeSize(float amount, bool grow);
    void setChasing(bool flag) { chasingFood = flag; }
    void turn(float amount, bool side, int kind);
    void tilt(float amount, bool up, int kind);
    bool inTurnBand() const;
    // Recomputes the direction marks from yaw, pitch and their targets.
    void updateMarks();

    // The start of the scene: a random spot and the walls of the box.
    void place(const TankBounds& tank);

    // The part rotation of the drawing: a turn of angleDeg about the model's
    // up axis, applied to every vertex of the part drawn next.
    void setPartRotation(float angleDeg);
    // Rotates the position by partRotation; the normal goes out unrotated.
    void emitVertex(float x, float y, float z, float nx, float ny, float nz, float s, float t);

    // The kinds of turn() and tilt().
    enum TurnKind { RandomTurn = 0, TurnAround = 1, SmallTurn = 2, QuarterTurn = 4, Avoid = 5,
                    Flee = 6, TurnBy = 7 };
    enum TiltKind { RandomTilt = 0, Reverse = 3, Nudge = 5, TiltBy = 7 };
    // Values of wallCode.
    enum Wall { NoWall = 0, WallXMin = 1, WallXMax = 2, WallZMin = 3, WallZMax = 4, WallTop = 5,
                WallBottom = 6 };

    float partRotation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float size = 5.0f;
    bool mouthClosed = true;
    float speed = 0.1f;
    float targetPitch;
    float targetYaw;
    float pitch = 0;
    bool chasingFood = false;
    float yaw = 0;
    std::int32_t turnCounter = 0;
    bool headSettled = false;
    bool bodySettled = false;
    std::int32_t pointYaw[18] = {};
    float lastTargetYaw = 0;

    float wavePhase = 0;
    std::int32_t waveCounter = 0;
    float waveSpacing = 0.19634953f;  // pi / 16
    float waveStep = 0.52359873f;     // pi / 6
    std::int32_t mouthCounter;
    float jawStep = 0.01f;
    float dorsalPhase = 0;
    std::int32_t dorsalCounter = 0;
    float dorsalSpacing = 0.19634953f;
    float dorsalAmplitude = 0.03f;
    float dorsalStep = 0.52359873f;
    float pectoralPhase = 0;
    std::int32_t pectoralCounter = 0;
    float pectoralSpacing = 0.13089968f;  // pi / 24
    float pectoralAmplitude = 0.05f;
    float pectoralStep = 0.39269906f;     // pi / 8
    float pelvicPhase = 0;
    std::int32_t pelvicCounter = 0;
    float pelvicSpacing = 0.15707962f;    // pi / 20
    float pelvicStep = 0.39269906f;
    float analPhase = 0;
    std::int32_t analCounter = 0;
    float analSpacing = 0.19634953f;
    float analAmplitude = 0.03f;
    float analStep = 0.52359873f;
    float tailPhase = 0;
    std::int32_t tailCounter = 0;
    float tailSpacing = 0.39269906f;
    float tailAmplitude = 0.03f;
    float tailStep = 0.52359873f;

    float eyeRollLimit = 0.008f;
    float eyeRoll = 0;
    float eyeRollStep = 0.002f;

    float x = 0, y = 0, z = 0;
    bool headingNegX = false, headingPosX = false, pitchUp = false, pitchDown = false,
         headingNegZ = false, headingPosZ = false;
    bool targetNegX = false, targetPosX = false, targetPitchUp = false, targetPitchDown = false,
         targetNegZ = false, targetPosZ = false;
    float wallXMin = -40, wallXMax = 40, wallYTop = 11, wallYBottom = -6, wallZMin = -98,
          wallZMax = -85;
    std::int32_t wallCode = NoWall;
    std::int32_t wanderCounter;
    float lengthFactor = 0.64383f, widthFactor = 1.0f, heightFactor = 0.181513f;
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

// How far the edge of the tail fin reaches beyond the plain fan, at edge
// point k: species 3 has a long tail, species 4 a short one with two spikes.
float tailShape(int species, int k, float size);
