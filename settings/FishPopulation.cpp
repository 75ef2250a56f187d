#include "settings/FishPopulation.h"

#include <algorithm>

int FishPopulation::fishInTank() const {
    int total = 0;
    for (std::int32_t count : counts) total += std::clamp<std::int32_t>(count, 0, kFishSlots);
    return std::min(total, kFishSlots);
}

void applyFishCounts(FishPopulation& population, const FishCounts& counts) {
    // A negative count would break the slot-to-species mapping; more than
    // kFishSlots of one species cannot fit the tank.
    for (int i = 0; i < kSpeciesCount; ++i)
        population.counts[i] = std::clamp<std::int32_t>(counts[i], 0, kFishSlots);
}
