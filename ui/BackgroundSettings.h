#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The user's pictures as section "Custom Images" of the settings file holds
// them (settings/SettingsFile.h names the section).
inline constexpr int kMaxBackgroundPictures = 10;

struct BackgroundSettings {
    bool random = false;     // "RandomImage"
    bool repeatAll = false;  // "CycImage"
    bool repeatOne = false;  // "RepeatImage"
    bool ownImage = false;   // "OwnImage": "Use your own image"
    std::string imageTime;   // "ImageTime": the interval in seconds, as typed
    std::vector<std::string> paths;  // "ImageSum", then "ImageList0", "ImageList1", ...
};

using SettingsEntries = std::vector<std::pair<std::string, std::string>>;

// The keys and values to write: flags as "1" or "0", the interval as typed,
// the count in decimal and every path.
SettingsEntries backgroundSettingsEntries(const BackgroundSettings& settings);

// The settings from `value`, which gives a key's text (empty when missing).
// A flag is set by a value that reads as 1. Paths are read whole, however
// long. Of a count beyond the list's ten, one path more than ten is read:
// adding it is refused with a message, and a damaged count must not ask for
// millions of messages.
BackgroundSettings readBackgroundSettings(
    const std::function<std::string(const std::string& key)>& value);
