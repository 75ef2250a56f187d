#pragma once

#include "platform/RandomSource.h"
#include "settings/AquariumSettings.h"
#include "settings/FishPopulation.h"

namespace platform {
class ProfileFile;
}

// Reads the settings file into `settings` and `population`, and writes back
// every missing key with its default and the keys that are reset on every
// start, all in one rewrite (none when the file already holds them). A
// missing fish count is drawn from `random`.
void loadSettingsFile(AquariumSettings& settings, FishPopulation& population,
                      platform::RandomSource& random);

// The same without writing anything: the repairs stay in memory, and a
// missing settings directory is not made. For the screensaver.
void readSettingsFile(AquariumSettings& settings, FishPopulation& population,
                      platform::RandomSource& random);

// The same on a file already open; the repairs are left unsaved in `file`.
void loadSettings(platform::ProfileFile& file, AquariumSettings& settings, FishPopulation& population,
                  platform::RandomSource& random);
