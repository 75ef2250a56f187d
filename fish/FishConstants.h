#pragma once

#include "settings/FishPopulation.h"

// The fixed numbers of the fish: the tank's slots, the beats of the body
// wave and the fin ripples, the eyes, the proportions of the collision box
// and the walls every fish keeps to. Angles are in radians where they drive
// sin(), in degrees everywhere else.

// Degrees to radians, in the single precision the steps use.
inline constexpr float kRadiansPerDegree = 0.017453292f;
// The same in double precision, as the fixed-function rotation takes it.
inline constexpr double kRadiansPerDegreeForRotations = 0.017453292519943295;

// Flake slots of the tank: an eleventh flake waits for a free one.
inline constexpr int kFlakeSlots = 10;

// The body wave and fin ripples: the phase difference between neighbouring
// columns, the ripple's height, and the step of the phase. Each has a frame
// counter; one that passes its `...CounterMax` starts again at 0 and moves
// the phase on, so the phase steps every CounterMax + 2 frames.
inline constexpr float kWaveSpacing = 0.19634953f;  // pi / 16
inline constexpr float kWaveStep = 0.52359873f;     // pi / 6
inline constexpr int kWaveCounterMax = 4;
inline constexpr float kJawStep = 0.01f;  // opening per jaw column
inline constexpr float kDorsalSpacing = 0.19634953f;
inline constexpr float kDorsalAmplitude = 0.03f;
inline constexpr float kDorsalStep = 0.52359873f;
inline constexpr int kDorsalCounterMax = 5;
inline constexpr float kPectoralSpacing = 0.13089968f;  // pi / 24
inline constexpr float kPectoralAmplitude = 0.05f;
inline constexpr float kPectoralStep = 0.39269906f;     // pi / 8
inline constexpr int kPectoralCounterMax = 2;
inline constexpr float kPelvicSpacing = 0.15707962f;    // pi / 20
inline constexpr float kPelvicStep = 0.39269906f;
inline constexpr int kPelvicCounterMax = 5;
inline constexpr float kAnalSpacing = 0.19634953f;
inline constexpr float kAnalAmplitude = 0.03f;
inline constexpr float kAnalStep = 0.52359873f;
inline constexpr int kAnalCounterMax = 5;
inline constexpr float kTailSpacing = 0.39269906f;
inline constexpr float kTailAmplitude = 0.03f;
inline constexpr float kTailStep = 0.52359873f;
inline constexpr int kTailCounterMax = 5;
// The mouth counter likewise: the mouth opens or closes every 52 frames.
inline constexpr int kMouthCounterMax = 50;

// The eyes roll by a step a frame, never beyond the limit either way.
inline constexpr float kEyeRollLimit = 0.008f;
inline constexpr float kEyeRollStep = 0.002f;

// Proportions of the body, times the size, for the nose and the box.
inline constexpr float kLengthFactor = 0.64383f;
inline constexpr float kWidthFactor = 1.0f;
inline constexpr float kHeightFactor = 0.181513f;

// The box every fish swims in, in scene units; its top and bottom follow
// the tank (Fish::place). In front of it food falls at z = -70.
inline constexpr float kWallXMin = -40;
inline constexpr float kWallXMax = 40;
inline constexpr float kWallZMin = -98;
inline constexpr float kWallZMax = -85;
