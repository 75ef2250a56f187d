/*
 * Converts BackgroundSettings to and from the flat key/value entries of the "Custom Images"
 * section. Writing gives the fixed keys and then one numbered key per path. Reading takes a lookup
 * function, rebuilds the struct and bounds how many path keys it asks for.
 */
#include "ui/BackgroundSettings.h"

#include "settings/SettingsFile.h"

#include <algorithm>

namespace {

std::string listKey(std::size_t i) { return "ImageList" + std::to_string(i); }

const char* flag(bool on) { return on ? "1" : "0"; }

}  // namespace

SettingsEntries backgroundSettingsEntries(const BackgroundSettings& settings) {
    SettingsEntries entries = {
        {"RandomImage", flag(settings.random)},
        {"CycImage", flag(settings.repeatAll)},
        {"RepeatImage", flag(settings.repeatOne)},
        {"OwnImage", flag(settings.ownImage)},
        {"ImageTime", settings.imageTime},
        {"ImageSum", std::to_string(settings.paths.size())},
    };
    // The keys follow the list's order, so the paths {"a.jpg", "b.png"} give ImageSum "2",
    // ImageList0 "a.jpg" and ImageList1 "b.png".
    for (std::size_t i = 0; i < settings.paths.size(); ++i)
        entries.emplace_back(listKey(i), settings.paths[i]);
    return entries;
}

BackgroundSettings readBackgroundSettings(
    const std::function<std::string(const std::string& key)>& value) {
    auto isOne = [&](const char* key) { return profileInteger(value(key)) == 1; };
    BackgroundSettings settings;
    settings.random = isOne("RandomImage");
    settings.repeatAll = isOne("CycImage");
    settings.repeatOne = isOne("RepeatImage");
    settings.ownImage = isOne("OwnImage");
    settings.imageTime = value("ImageTime");
    // Clamped to 0..11: a stored count of 500 reads eleven paths, and a negative count reads none.
    const std::int32_t stored = std::clamp<std::int32_t>(profileInteger(value("ImageSum")), 0,
                                                         kMaxBackgroundPictures + 1);
    for (std::int32_t i = 0; i < stored; ++i) settings.paths.push_back(value(listKey(std::size_t(i))));
    return settings;
}
