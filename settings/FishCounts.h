#pragma once

#include "platform/RandomSource.h"
#include "settings/FishPopulation.h"

namespace platform {
class ProfileFile;
}

// The "Fish Number" section of the settings file: a count per species under
// the keys Fish0 to Fish13. Start-up and the Fish Settings dialog both read
// and write it here, by one rule: a key with an empty value is missing, and
// a value counts by its first 127 characters, parsed as atoi parses them.

// The stored counts; a missing key reads as 0.
FishCounts readFishCounts(const platform::ProfileFile& file);
// The stored counts, where each missing one becomes 0 or 1 at random and is
// written back, so a new tank starts with a few fish.
FishCounts readFishCountsFillingGaps(platform::ProfileFile& file, platform::RandomSource& random);
void writeFishCounts(platform::ProfileFile& file, const FishCounts& counts);

// The same on the settings file: read, or written in one rewrite.
FishCounts loadFishCounts();
void saveFishCounts(const FishCounts& counts);
