/*
 * Reads and writes the per-species fish counts in the settings file's fish section, with one key
 * per species. storedCount is the one read rule that every reader shares. The load and save
 * helpers open the file at settingsFilePath, and saving rewrites the file once, after all keys are
 * set.
 */
#include "settings/FishCounts.h"

#include "platform/ProfileFile.h"
#include "settings/SettingsFile.h"

#include <optional>
#include <string>

namespace {

// The longest value a settings read takes in; the rest is not looked at.
constexpr std::size_t kValueLength = 127;

std::optional<std::int32_t> storedCount(const platform::ProfileFile& file, int species) {
    // An empty value counts as missing rather than as 0. readFishCounts then gives 0, while the
    // gap-filling read draws a new count.
    const std::string text = file.readString(kFishSection, fishKey(species)).substr(0, kValueLength);
    if (text.empty()) return std::nullopt;
    return profileInteger(text);
}

}  // namespace

FishCounts readFishCounts(const platform::ProfileFile& file) {
    FishCounts counts{};
    for (int i = 0; i < kSpeciesCount; ++i) counts[i] = storedCount(file, i).value_or(0);
    return counts;
}

FishCounts readFishCountsFillingGaps(platform::ProfileFile& file, platform::RandomSource& random) {
    FishCounts counts{};
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (const std::optional<std::int32_t> stored = storedCount(file, i)) {
            counts[i] = *stored;
        } else {
            // draw() % 2 gives 0 or 1, and writing it back makes the next start read the same
            // count.
            counts[i] = random.draw() % 2;
            file.writeString(kFishSection, fishKey(i), std::to_string(counts[i]));
        }
    }
    return counts;
}

void writeFishCounts(platform::ProfileFile& file, const FishCounts& counts) {
    for (int i = 0; i < kSpeciesCount; ++i) file.writeString(kFishSection, fishKey(i), std::to_string(counts[i]));
}

FishCounts loadFishCounts() { return readFishCounts(platform::ProfileFile(settingsFilePath())); }

void saveFishCounts(const FishCounts& counts) {
    platform::ProfileFile file(settingsFilePath());
    writeFishCounts(file, counts);
    file.save();
}
