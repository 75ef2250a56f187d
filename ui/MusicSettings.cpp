/*
 * Converts MusicSettings to and from the key and value pairs of the settings section. Writing
 * emits the four switches as "1" or "0", then the path count, then one numbered key per path.
 * Reading puts the entries in a map keyed by ASCII-lowercased name, parses each number with
 * strtol, and gathers as many numbered paths as the count allows.
 */
#include "ui/MusicSettings.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <unordered_map>

namespace {

// Keys compare in ASCII whatever the locale.
std::string folded(std::string key) {
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return key;
}

class Section {
public:
    explicit Section(const SettingsEntries& entries) {
        // emplace leaves an existing key alone, so of "MusicSum" followed by "musicsum" only the
        // first is kept.
        for (const auto& [name, value] : entries) values_.emplace(folded(name), value);  // first wins
    }
    std::optional<std::string> operator[](const std::string& key) const {
        const auto found = values_.find(folded(key));
        if (found == values_.end()) return std::nullopt;
        return found->second;
    }
    std::size_t size() const { return values_.size(); }

private:
    std::unordered_map<std::string, std::string> values_;
};

// Leading blanks, a sign and digits, as atoi reads them; 0 for none.
long number(const std::optional<std::string>& text) {
    if (!text) return 0;
    const long value = std::strtol(text->c_str(), nullptr, 10);
    // strtol can return values beyond int, for example "99999999999" with a 64-bit long; these are
    // clamped to INT_MAX.
    return std::clamp<long>(value, INT_MIN, INT_MAX);
}

std::string flag(bool on) { return on ? "1" : "0"; }

}  // namespace

SettingsEntries musicSettingsEntries(const MusicSettings& settings) {
    SettingsEntries entries = {
        {"RandomMusic", flag(settings.random)},
        {"CycMusic", flag(settings.repeatAll)},
        {"RepeatMusic", flag(settings.repeatOne)},
        {"OwnMusic", flag(settings.ownMusic)},
        {"MusicSum", std::to_string(settings.paths.size())},
    };
    for (std::size_t i = 0; i < settings.paths.size(); ++i)
        entries.emplace_back("MusicList" + std::to_string(i), settings.paths[i]);
    return entries;
}

MusicSettings musicSettingsFrom(const SettingsEntries& entries) {
    const Section section(entries);
    MusicSettings settings;
    settings.random = number(section["RandomMusic"]) == 1;
    settings.repeatAll = number(section["CycMusic"]) == 1;
    settings.repeatOne = number(section["RepeatMusic"]) == 1;
    settings.ownMusic = number(section["OwnMusic"]) == 1;
    // With MusicSum "1000000" and 7 distinct entries, at most 7 paths are read; a negative count
    // reads none.
    const long count = std::min(number(section["MusicSum"]), long(section.size()));
    for (long i = 0; i < count; ++i)
        settings.paths.push_back(section["MusicList" + std::to_string(i)].value_or(""));
    return settings;
}
