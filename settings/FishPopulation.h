#pragma once

#include <array>
#include <cstdint>

inline constexpr int kSpeciesCount = 14;
// Fish slots in the tank; no count and no total goes beyond it.
inline constexpr int kFishSlots = 14;

// A count for each species, as the settings file and the Fish Settings
// dialog hold them.
using FishCounts = std::array<std::int32_t, kSpeciesCount>;

// How many fish of each species swim in the tank. Slot i is in the tank
// when i is below the total; the species of a slot follows from the
// cumulative counts. The view owns the one the program runs on: filled at
// start-up, replaced by the Fish Settings dialog, read by the scene every
// frame.
struct FishPopulation {
    FishCounts counts{};

    // The number of occupied fish slots: the total, at most kFishSlots.
    int fishInTank() const;
};

// Copies counts into the population, each held to 0..kFishSlots.
void applyFishCounts(FishPopulation& population, const FishCounts& counts);
