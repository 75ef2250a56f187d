#pragma once

#include <string>
#include <utility>
#include <vector>

// The music dialog's part of the settings file: section "Custom Settings".
inline constexpr const char* musicSettingsSection = "Custom Settings";

struct MusicSettings {
    bool random = false;     // "RandomMusic"
    bool repeatAll = false;  // "CycMusic"
    bool repeatOne = false;  // "RepeatMusic"
    bool ownMusic = false;   // "OwnMusic": the user's music switched on
    std::vector<std::string> paths;  // "MusicSum", "MusicList0", "MusicList1", ...

    bool operator==(const MusicSettings&) const = default;
};

using SettingsEntries = std::vector<std::pair<std::string, std::string>>;

// The keys and values to write: the four switches as "1" or "0", the count,
// then one key per path. Keys of paths beyond the count are not named, so
// they stay in the file as they are.
SettingsEntries musicSettingsEntries(const MusicSettings& settings);

// The settings a section's entries give. Keys match in any case, the first
// one found wins; numbers read as the C library reads them ("1x" is 1, a
// missing key 0); a switch is on only for 1. Paths come back whole, however
// long; a path named by the count but missing is empty. The count is bounded
// by the entries there are, so a damaged one cannot make a huge list.
MusicSettings musicSettingsFrom(const SettingsEntries& section);
