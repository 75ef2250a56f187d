#include "settings/FishPopulation.h"

#include <algorithm>

FishPopulation fishPopulation;

int FishPopulation::fishInTank() const {
    int total = 0;
    for (std::int32_t count : counts) total += std::clamp<std::int32_t>(count, 0, kFishSlots);
    return std::min(total, kFishSlots);
}

void ApplyFishCounts(const std::array<std::int32_t, kSpeciesCount>& counts) {
    // A negative count would break the slot-to-species mapping; more than 14
    // of one species cannot fit the tank.
    for (int i = 0; i < kSpeciesCount; ++i)
        fishPopulation.counts[i] = std::clamp<std::int32_t>(counts[i], 0, kFishSlots);
}
