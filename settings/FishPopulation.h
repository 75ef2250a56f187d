#pragma once

#include <array>
#include <cstdint>

inline constexpr int kSpeciesCount = 14;
// Fish slots in the tank; no count and no total goes beyond it.
inline constexpr int kFishSlots = 14;

// How many fish of each species swim in the tank. Slot i is in the tank
// when i is below the total; the species of a slot follows from the
// cumulative counts.
struct FishPopulation {
    std::array<std::int32_t, kSpeciesCount> counts{};

    // The number of occupied fish slots: the total, at most kFishSlots.
    int fishInTank() const;
};

// The live table: filled at start-up, replaced by the Fish Settings dialog,
// read by the scene every frame.
extern FishPopulation fishPopulation;

// Copies counts into fishPopulation, each held to 0..14.
void ApplyFishCounts(const std::array<std::int32_t, kSpeciesCount>& counts);
