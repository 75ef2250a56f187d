/*
 * Steps one fish of the tank through a frame. stepsBeforeDrawing runs turnBody, animate, rollEyes,
 * stepPitch and wander, then copies the position and angles into the pose. stepsAfterDrawing moves
 * the fish, bounces it off the walls, and recomputes the nose, tail and box that seekFood and
 * collideWith read. Steering never sets the heading or pitch directly: turn() and tilt() change
 * targetYaw and targetPitch, and the frame steps walk yaw, pitch and the per-point body yaw toward
 * them. The direction marks, refreshed by updateMarks at the start of move(), decide which way x
 * and z change and which walls count.
 */
#include "fish/Fish.h"

#include "fish/FoodFlake.h"
#include "fish/TankBounds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Gives the element count of a C array as an int, deduced from its type, so each loop follows the
// size of its pose array.
template <std::size_t N>
constexpr int columns(const float (&)[N]) {
    return int(N);
}

// Every fin ripple and the body wave move on by one step of phase every
// few frames: a counter that passes `counterMax` starts again at 0.
void advancePhase(float& phase, std::int32_t& counter, std::int32_t counterMax, float step) {
    // The counter is tested before it is incremented. With counterMax 4 it runs 0, 1, 2, 3, 4, 5;
    // at 5 the test passes and it resets, so the phase moves once every 6 frames.
    if (counter++ > counterMax) {
        counter = 0;
        phase += step;
        // The phase resets to 0 rather than dropping a full turn, so any excess over 6.283185 is
        // lost.
        if (phase > 6.283185f) phase = 0;
    }
}

// Heading marks: which way along x and z a heading h points.
bool towardNegativeX(float h) {
    // Yaw 0 heads toward -x, so headings from -90 to 90, and those a turn away (270 to 360, -360
    // to -270), count as -x; the boundaries included. For example, 45 and -300 give true, and 180
    // gives false.
    return (h >= 0 && h <= 90) || (h >= 270 && h <= 360) || (h >= -90 && h <= 0) ||
           (h >= -360 && h <= -270);
}
// Yaw 90 heads toward +z, so 0 to 180 and its copy a turn back, -360 to -180, count as +z.
bool towardPositiveZ(float h) { return (h >= 0 && h <= 180) || (h >= -360 && h <= -180); }

// The slope of a line, with a near-vertical run guarded.
float slope(float x1, float z1, float x2, float z2) {
    const float run = x2 - x1;
    // For a near-zero run, the rise times 10000 stands in for the slope and keeps its sign: a run
    // of 0 and a rise of 2 give 20000.
    return std::fabs(run) <= 0.0001f ? (z2 - z1) * 10000 : (z2 - z1) / run;
}

}  // namespace

float angleBetweenLines(float x1, float z1, float x2, float z2, float x3, float z3, float x4,
                        float z4) {
    const float m1 = slope(x1, z1, x2, z2), m2 = slope(x3, z3, x4, z4);
    const float denominator = 1 + m1 * m2;
    // The tangent of the angle between two lines is |(m2 - m1) / (1 + m1 m2)|; a near-zero
    // denominator means near-perpendicular lines, and scaling by 10000 pushes atan toward 90. For
    // example, m1 = 1 and m2 = 0 give 1, so 45 degrees.
    const float tangent = std::fabs(denominator) <= 0.0001f ? std::fabs((m2 - m1) * 10000)
                                                            : std::fabs((m2 - m1) / denominator);
    return std::atan(tangent) / kRadiansPerDegree;
}

Fish::Fish(platform::RandomSource& random) {
    // Four draws in a fixed order, so a seeded source produces the same fish only while this order
    // is kept.
    targetPitch = float(random.draw() % 45);
    targetYaw = float(random.draw() % 180);
    mouthCounter = random.draw() % 15;
    wanderCounter = random.draw() % 200;
}

FishPose Fish::stepsBeforeDrawing(int speciesIndex, platform::RandomSource& random) {
    species = speciesIndex;
    FishPose pose;
    turnBody(pose, random);
    animate(pose);
    rollEyes(random);
    stepPitch();
    wander(random);
    // The drawing's place: the steps before it never move the fish.
    pose.x = x;
    pose.y = y;
    pose.z = z;
    // The angles are read after this frame's turn, pitch and eye steps, so the drawing shows the
    // updated values.
    pose.eyeRoll = eyeRoll;
    pose.size = size;
    pose.yaw = yaw;
    pose.pitch = pitch;
    pose.species = species;
    return pose;
}

void Fish::stepsAfterDrawing(platform::RandomSource& random) {
    // When move() holds the fish at an x wall, the wall checks are skipped and wallCode stays set,
    // so the next frame holds it again until the turn is nearly done; the nose and box are
    // refreshed either way.
    if (move()) bounceOffWalls(random);
    updateNoseAndBox();
}

// The head swings toward targetYaw by 2 degrees every third frame; the body
// follows it point by point, the tail lagging up to a degree per point.
void Fish::turnBody(FishPose& pose, platform::RandomSource& random) {
    // A new target is spotted by comparing with the last one seen, which restarts both the head
    // swing and the body follow.
    if (std::fabs(lastTargetYaw - targetYaw) > 0.01f) {
        headSettled = bodySettled = false;
        lastTargetYaw = targetYaw;
    }

    // The counter runs 0, 1, 2 and resets on the call that sees 2, so the head moves on every
    // third call.
    const bool thirdFrame = turnCounter++ > 1;
    if (thirdFrame) turnCounter = 0;
    if (thirdFrame && !headSettled) {
        if (yaw < targetYaw) {
            yaw = std::min(yaw + 2.0f, targetYaw);
        } else {
            yaw = std::max(yaw - 2.0f, targetYaw);
        }
        // The difference is truncated, so the head can stop short of the target: yaw 0 toward 2.5
        // steps to 2, leaves 0.5, and counts as settled.
        if (int(std::fabs(yaw - targetYaw)) == 0) headSettled = true;
    }

    if (!headSettled) {
        if (wallCode == WallXMin || wallCode == WallXMax) {
            // At an x wall the fish turns round at once, without bending.
            for (int n = 0; n < fish_mesh::bodyPoints; ++n) {
                pose.bend[n] = targetYaw;
                pointYaw[n] = std::int32_t(targetYaw);
            }
            yaw = targetYaw;
            return;
        }
        // The bend per point grows with the turn still to go, capped at a degree: with 34 degrees
        // to go, point n trails the head by n degrees; with 8.5 to go, by n/2. The points trail on
        // the side away from the target.
        const float lag = std::min(std::fabs(yaw - lastTargetYaw) / 17, 1.0f);
        for (int n = 0; n < fish_mesh::bodyPoints; ++n) {
            pose.bend[n] = yaw < targetYaw ? yaw - float(n) * lag : yaw + float(n) * lag;
            // These are stored truncated; once the head settles, they become the body's starting
            // bend.
            pointYaw[n] = std::int32_t(pose.bend[n]);
        }
        return;
    }

    if (!bodySettled) {
        // Each point closes on the target by a random 1 to 1.89 degrees this frame, clamped at the
        // target, and truncated when stored.
        const float catchUp = float(random.draw() % 90) * 0.01f + 1.0f;
        bool moved = false;
        for (int n = 0; n < fish_mesh::bodyPoints; ++n) {
            if (float(pointYaw[n]) < targetYaw) {
                pointYaw[n] = std::int32_t(std::min(float(pointYaw[n]) + catchUp, targetYaw));
                moved = true;
            } else if (float(pointYaw[n]) > targetYaw) {
                pointYaw[n] = std::int32_t(std::max(float(pointYaw[n]) - catchUp, targetYaw));
                moved = true;
            }
        }
        // The body counts as settled only in a frame where no point differed from the target.
        if (!moved) bodySettled = true;
    }
    for (int n = 0; n < fish_mesh::bodyPoints; ++n) pose.bend[n] = float(pointYaw[n]);
}

void Fish::animate(FishPose& pose) {
    for (int i = 0; i < columns(pose.wave); ++i)
        pose.wave[i] = i < 5 ? 0 : float(i - 5) * 0.01f * std::sin(float(i) * kWaveSpacing + wavePhase) * 0.5f;
    advancePhase(wavePhase, waveCounter, kWaveCounterMax, kWaveStep);

    // An open jaw opens column i by i times kJawStep; the flag flips each time the mouth counter
    // passes kMouthCounterMax.
    for (int i = 0; i < columns(pose.lowerJaw); ++i) pose.lowerJaw[i] = mouthClosed ? 0 : float(i) * kJawStep;
    for (int i = 0; i < columns(pose.upperJaw); ++i) pose.upperJaw[i] = mouthClosed ? 0 : float(i) * kJawStep;
    if (mouthCounter++ > kMouthCounterMax) {
        mouthCounter = 0;
        mouthClosed = !mouthClosed;
    }

    // Dorsal columns after the ninth stay flat.
    for (int i = 0; i < columns(pose.dorsalRipple); ++i)
        pose.dorsalRipple[i] = i > 8 ? 0 : std::sin(float(i) * kDorsalSpacing + dorsalPhase) * kDorsalAmplitude;
    advancePhase(dorsalPhase, dorsalCounter, kDorsalCounterMax, kDorsalStep);

    for (int i = 0; i < columns(pose.pectoralRipple); ++i)
        pose.pectoralRipple[i] = std::sin(float(i) * kPectoralSpacing + pectoralPhase) * kPectoralAmplitude;
    advancePhase(pectoralPhase, pectoralCounter, kPectoralCounterMax, kPectoralStep);

    for (int i = 0; i < columns(pose.pelvicRipple); ++i)
        pose.pelvicRipple[i] = float(i) * 0.01f * std::sin(float(i) * kPelvicSpacing + pelvicPhase);
    pose.pelvicRipple[0] = 0;
    advancePhase(pelvicPhase, pelvicCounter, kPelvicCounterMax, kPelvicStep);

    for (int i = 0; i < columns(pose.analRipple); ++i)
        pose.analRipple[i] = std::sin(float(i) * kAnalSpacing + analPhase) * kAnalAmplitude;
    advancePhase(analPhase, analCounter, kAnalCounterMax, kAnalStep);

    for (int i = 0; i < columns(pose.tailRipple); ++i)
        pose.tailRipple[i] = std::sin(float(i) * kTailSpacing + tailPhase) * kTailAmplitude;
    advancePhase(tailPhase, tailCounter, kTailCounterMax, kTailStep);
}

// The eyes look up while the fish means to climb, down otherwise, with a
// little random wandering.
void Fish::rollEyes(platform::RandomSource& random) {
    // The roll drifts by a step toward up or down; two separate draws can each add an extra double
    // step. The clamp stops it at ±kEyeRollLimit, which is four steps from 0.
    eyeRoll += targetPitch > 0 ? kEyeRollStep : -kEyeRollStep;
    if (random.draw() % 10 == 0) eyeRoll += 2 * kEyeRollStep;
    if (random.draw() % 10 == 1) eyeRoll -= 2 * kEyeRollStep;
    eyeRoll = std::clamp(eyeRoll, -kEyeRollLimit, kEyeRollLimit);
}

void Fish::stepPitch() {
    // Both tests run in the same call, so a pitch within a degree of a fractional target stays
    // put: pitch 0 with target 0.5 goes to 1, then back to 0.
    if (pitch < targetPitch) pitch += 1;
    if (pitch > targetPitch) pitch -= 1;
}

// Now and then a free fish picks a new speed, and when it is not turning,
// a new heading (in the turning bands) and a new pitch.
void Fish::wander(platform::RandomSource& random) {
    if (colliding || chasingFood) return;
    // The counter is tested before it is incremented, so after a reset to r the next wander comes
    // 202 - r frames later.
    if (wanderCounter++ <= 200) return;
    wanderCounter = random.draw() % 100;
    // This moves the speed one 0.05 step toward a random target of 0.1 to 0.4.
    setSpeedTarget(0.05f, float(random.draw() % 4 + 1) * 0.1f);
    // The heading changes only with the head at its target and inside one of the two z bands (z =
    // -75 itself is in neither); the pitch is re-aimed every time.
    if (std::fabs(yaw - targetYaw) < 0.01f) {
        if (z > -75 && z < -60) turn(0, true, RandomTurn, random);
        if (z > -90 && z < -75) turn(0, false, RandomTurn, random);
        tilt(0, false, RandomTilt, random);
    }
}

bool Fish::move() {
    updateMarks();
    const bool atXWall = wallCode == WallXMin || wallCode == WallXMax;
    // At an x wall, with more than 15 degrees of turn still to go, the fish does not move and only
    // turns in place.
    if (std::fabs(yaw - targetYaw) > 15 && atXWall) return false;

    const float a = yaw * kRadiansPerDegree;
    // Taking absolute values makes the direction come from the marks, not from the sign of cos or
    // sin; each axis moves by its share of the speed.
    const float alongX = std::fabs(std::cos(a)) * speed, alongZ = std::fabs(std::sin(a)) * speed;
    if (headingNegX) {
        if (wallCode != WallXMin) x -= alongX;
    } else if (wallCode != WallXMax) {
        x += alongX;
    }
    if (headingPosZ) {
        if (wallCode != WallZMax) z += alongZ;
    } else if (wallCode != WallZMin && z >= kWallZMin) {
        // The back wall holds even in the middle of a turn: behind it the
        // fish would swim out of sight behind the background.
        z -= alongZ;
    }
    // The target pitch, not the current one, sets the climb.
    y += std::sin(targetPitch * kRadiansPerDegree) * speed;
    return true;
}

void Fish::bounceOffWalls(platform::RandomSource& random) {
    // The code is cleared each frame and rewritten by each wall that matches, so a later check
    // wins: a fish at an x wall and at the top ends with WallTop.
    wallCode = NoWall;
    if (x < kWallXMin + 10 || x > kWallXMax - 10) setSpeedTarget(0.01f, 0.05f);
    // Only a target that still heads into the wall triggers the turn; the 0.1 nudge puts the fish
    // back inside the limit.
    if (x < kWallXMin && targetNegX) {
        turn(0, false, TurnAround, random);
        wallCode = WallXMin;
        x += 0.1f;
    }
    if (x > kWallXMax && targetPosX) {
        turn(0, false, TurnAround, random);
        wallCode = WallXMax;
        x -= 0.1f;
    }
    if (z < kWallZMin + 5) setSpeedTarget(0.01f, 0.05f);
    if (z < kWallZMin && targetNegZ) {
        turn(0, false, SmallTurn, random);
        wallCode = WallZMin;
    }
    if (z > kWallZMax - 5) setSpeedTarget(0.01f, 0.05f);
    if (z > kWallZMax && targetPosZ) {
        turn(0, true, SmallTurn, random);
        wallCode = WallZMax;
    }
    // At the top or bottom, the target pitch is mirrored and y is pinned to the limit, so the next
    // move heads back into the box.
    if (y >= wallYTop) {
        tilt(0, false, Reverse, random);
        y = wallYTop;
        wallCode = WallTop;
        setSpeedTarget(0.1f, 0.05f);
    }
    if (y <= wallYBottom) {
        tilt(0, true, Reverse, random);
        y = wallYBottom;
        wallCode = WallBottom;
        setSpeedTarget(0.1f, 0.05f);
    }
}

void Fish::updateNoseAndBox() {
    // g is half the body length: at size 5 it is about 1.61, so a fish at yaw 0 and pitch 0 has
    // its nose 1.61 toward -x and a box reaching about 3.22 either side of x. The nose and tail
    // follow the target angles, while the x and z sides use the current heading marks.
    const float g = kLengthFactor * size / 2;
    const float p = targetPitch * kRadiansPerDegree, h = targetYaw * kRadiansPerDegree;

    const float t = g * std::fabs(std::cos(h) * std::cos(p));
    noseX = headingNegX ? x - t : x + t;
    tailX = headingNegX ? x + t : x - t;
    const float u = g * std::fabs(std::sin(p));
    noseY = pitchUp ? y + u : y - u;
    tailY = pitchUp ? y - u : y + u;
    const float w = g * std::fabs(std::sin(h));
    noseZ = headingNegZ ? z - w : z + w;
    tailZ = headingNegZ ? z + w : z - w;

    boxMaxX = x + t + g;
    boxMinX = x - t - g;
    const float hy = std::fabs(std::cos(p)) * kHeightFactor * size / 2;
    boxMaxY = y + std::max(u, hy) + kHeightFactor * size / 4;
    boxMinY = y - std::max(u, hy) - kHeightFactor * size / 4;
    const float hz = std::fabs(std::cos(h)) * kWidthFactor * size / 2;
    boxMaxZ = z + std::max(w, hz) + kWidthFactor * size / 4;
    boxMinZ = z - std::max(w, hz) - kWidthFactor * size / 4;
}

void Fish::seekFood(const FoodFlake (&flakes)[kFlakeSlots], platform::RandomSource& random) {
    // The flag is set again only by a flake within 20 in both x and y of the nose, z not counted;
    // without one, wander() takes over again.
    chasingFood = false;
    for (const FoodFlake& flake : flakes) {
        if (!flake.isActive()) continue;
        const float fx = flake.worldX, fy = flake.worldY, fz = flake.worldZ;
        if (std::fabs(noseX - fx) < 20 && std::fabs(noseY - fy) < 20) {
            chasingFood = true;
            setSpeedTarget(0.1f, 0.2f);
            // d is the angle, in the x-z plane, between the heading line and the line to the
            // flake; under a degree, the fish counts as pointing at it and only adjusts its pitch.
            const float d = angleBetweenLines(x, z, noseX, noseZ, x, z, fx, fz);
            if (std::fabs(d) < 1) {
                tilt(climbAngle(flake), fy >= noseY, TiltBy, random);
            } else {
                const bool ahead = (headingNegX && noseX > fx) || (headingPosX && noseX < fx);
                const bool behind = (headingNegX && noseX < fx) || (headingPosX && noseX > fx);
                if (ahead) turn(d, noseZ > fz, TurnBy, random);
                // A flake behind the fish is reached by turning through the rest of the half turn.
                if (behind) turn(180 - std::fabs(d), true, TurnBy, random);
            }
        }
        // Within 3 of the nose, the fish slows toward 0.05.
        if (std::fabs(noseX - fx) < 3 && std::fabs(noseY - fy) < 3) setSpeedTarget(0.1f, 0.05f);
    }
}

float Fish::climbAngle(const FoodFlake& flake) const {
    // For example, a flake 10 above and 10 away aims at 45 degrees; with a target pitch of 20, the
    // climb is 25, capped at 90 - 20 = 70.
    const float run = std::hypot(flake.worldX - noseX, flake.worldZ - noseZ);
    const float aim = std::atan2(flake.worldY - noseY, run) / kRadiansPerDegree;
    const float climb = flake.worldY >= noseY ? aim - targetPitch : targetPitch - aim;
    return std::clamp(climb, 0.0f, 90 - std::fabs(targetPitch));
}

void Fish::collideWith(Fish& other, platform::RandomSource& random) {
    Fish& a = *this;
    Fish& b = other;
    // The boxes overlap when they overlap along all three axes; boxes that only touch count.
    const bool overlap = b.boxMaxX >= a.boxMinX && a.boxMaxX >= b.boxMinX &&
                         b.boxMaxY >= a.boxMinY && a.boxMaxY >= b.boxMinY &&
                         b.boxMaxZ >= a.boxMinZ && a.boxMaxZ >= b.boxMinZ;
    if (!overlap) return;
    a.colliding = b.colliding = true;

    // my and mz are the angles between the two heading lines, seen from the side and from above.
    // Lines have no direction, so both being small means either following or head-on, which the x
    // marks of the targets then decide.
    const float my = angleBetweenLines(a.x, a.y, a.noseX, a.noseY, b.x, b.y, b.noseX, b.noseY);
    const float mz = angleBetweenLines(a.x, a.z, a.noseX, a.noseZ, b.x, b.z, b.noseX, b.noseZ);
    if (my <= 10 && mz <= 10) {
        const bool headOn = (a.targetNegX && b.targetPosX) || (a.targetPosX && b.targetNegX);
        if (headOn) {
            // The smaller fish gives way; of two alike, the other one.
            (a.size < b.size ? a : b).turn(0, true, Flee, random);
        } else if ((a.targetNegX && a.x > b.x) || (a.targetPosX && a.x < b.x)) {
            b.setSpeedTarget(0.1f, a.speed + 0.1f);  // b is in front: it hurries on
        } else {
            // Otherwise a is in front, and it speeds up toward a target just above b's speed.
            a.setSpeedTarget(0.1f, b.speed + 0.1f);
        }
    } else {
        // Fish crossing at an angle: a turns, toward the side chosen by which of the two lies
        // further toward +z.
        a.turn(0, a.z > b.z, Avoid, random);
    }
}

void Fish::respondTo(FishInteraction interaction, platform::RandomSource& random) {
    switch (interaction) {
    case FishInteraction::Touch:
        // The quarter turn happens only in the z bands; the speed moves one step, 0.4, toward the
        // top.
        if (inTurnBand()) turn(0, true, QuarterTurn, random);
        setSpeedTarget(0.4f, 0.4f);  // darts away at full speed
        break;
    case FishInteraction::ZoomIn:
        changeSize(2.0f, true);
        break;
    case FishInteraction::ZoomOut:
        changeSize(2.0f, false);
        break;
    case FishInteraction::Feed:
    case FishInteraction::None:
        break;
    }
}

void Fish::setSpeedTarget(float step, float target) {
    // One step per call toward the target, which can overshoot: 0.1 toward 0.12 by 0.05 gives
    // 0.15, then 0.1 again. The clamp keeps the speed within 0.05 to 0.4.
    if (speed < target) {
        speed += step;
    } else if (speed > target) {
        speed -= step;
    }
    speed = std::clamp(speed, 0.05f, 0.4f);
}

void Fish::changeSize(float amount, bool grow) {
    size += grow ? amount : -amount;
    // With the clamp, a fish of size 5 grows to 6 or shrinks to 4 by one zoom of 2.
    size = std::clamp(size, 4.0f, 6.0f);
}

void Fish::turn(float amount, bool side, int kind, platform::RandomSource& random) {
    if (std::fabs(yaw - targetYaw) > 0.1f) return;  // finish the turn in hand first
    // Turning toward `side`: false bends a -x heading toward +z, true toward -z.
    auto toward = [&](float d) {
        if (side == headingNegX) {
            targetYaw -= d;
        } else {
            targetYaw += d;
        }
    };
    switch (kind) {
    case RandomTurn: {
        const float r = float(random.draw() % 170);
        // A random turn of up to 169 degrees, subtracted above 180 and added otherwise, so the
        // target does not run on past 360.
        targetYaw += targetYaw > 180 ? -r : r;
        break;
    }
    case TurnAround:
        targetYaw += targetYaw > 180 ? -180 : 180;
        break;
    case SmallTurn:
        toward(float(random.draw() % 15));
        break;
    case QuarterTurn:
        // Outside the bands no quarter turn is made; inside, the sign of the change depends on
        // which half-turn range the target lies in.
        if (!inTurnBand()) break;
        if (targetYaw > 180) {
            targetYaw -= 90;
        } else if (targetYaw > 0) {
            targetYaw += 90;
        } else if (targetYaw >= -180) {
            targetYaw -= 90;
        } else {
            targetYaw += 90;
        }
        break;
    case Avoid:
        toward(float(random.draw() % 10 + 10));
        break;
    case Flee:
        toward(180);
        break;
    case TurnBy:
        // The amount is truncated to whole degrees, so 0.7 turns by nothing.
        toward(float(int(std::fabs(amount))));
        break;
    default:
        break;
    }
    // Past a full turn the heading is the same one turn back. Moving the
    // head and body round with it keeps the fish as it is; holding the
    // target at 360 instead would leave a fish there unable to turn any
    // further that way, and one beyond the back wall trapped there for good.
    if (targetYaw > 360 || targetYaw < -360) {
        const float turnBack = targetYaw > 360 ? -360.0f : 360.0f;
        // For example, a target of 350 turned by 20 becomes 370, then 10; a yaw of 350 becomes
        // -10, which is the same heading.
        targetYaw += turnBack;
        yaw += turnBack;
        lastTargetYaw += turnBack;
        for (std::int32_t& point : pointYaw) point += std::int32_t(turnBack);
    }
}

void Fish::tilt(float amount, bool up, int kind, platform::RandomSource& random) {
    switch (kind) {
    case RandomTilt: {
        const float d = float(random.draw() % 15 + 15);
        // A random tilt of 15 to 29 degrees, toward level or past it.
        targetPitch += targetPitch > 0 ? -d : d;
        break;
    }
    case Reverse:
        targetPitch = -targetPitch;
        break;
    case Nudge:
        targetPitch += up ? 1 : -1;
        break;
    case TiltBy:
        // The tilt is refused outright if either bound would be passed, whichever way it was meant
        // to go; the clamp below still keeps the result within ±45.
        if (targetPitch + amount > 90 || targetPitch - amount < -90) return;
        targetPitch += up ? amount : -amount;
        break;
    default:
        break;
    }
    targetPitch = std::clamp(targetPitch, -45.0f, 45.0f);
}

// Two bands meeting at -75, which itself lies in neither.
bool Fish::inTurnBand() const { return (z > -75 && z < -60) || (z > -90 && z < -75); }

void Fish::updateMarks() {
    headingNegX = towardNegativeX(yaw);
    headingPosX = !headingNegX;
    headingPosZ = towardPositiveZ(yaw);
    headingNegZ = !headingPosZ;
    // The x and z marks come from yaw and targetYaw, but the pitch mark comes from the current
    // pitch.
    pitchUp = pitch > 0;
    targetNegX = towardNegativeX(targetYaw);
    targetPosX = !targetNegX;
    targetPosZ = towardPositiveZ(targetYaw);
    targetNegZ = !targetPosZ;
}

void Fish::place(const TankBounds& tank, platform::RandomSource& random) {
    x = float(random.draw() % 60 - 30);
    y = float(random.draw() % 30 - 20);
    z = float(random.draw() % 10 - 95);
    // The walls sit 10 below the tank top and 15 above its bottom: a tank from 21 to -21 gives 11
    // and -6.
    wallYTop = tank.yTop - 10;
    wallYBottom = tank.yBottom + 15;
    wallCode = NoWall;
}
