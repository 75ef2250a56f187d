#pragma once

#include <cstdint>
#include <string>

// Where the settings live and how their sections and values are spelled.
// The file is read and written with platform/ProfileFile.h.

inline constexpr char kAquariumSection[] = "Aquarium Settings";
inline constexpr char kFishSection[] = "Fish Number";
inline constexpr char kImageSection[] = "Custom Images";
inline constexpr char kMusicSection[] = "Custom Settings";

// The settings file: "MarlunSet.ini" in the settings directory
// (platform::appDataDirectory). Built anew on every call, like the
// directory it is in. When there is no such directory the user is told
// "Error Find TempPath." once, and the file is in the current directory if
// that is the home; else the path is empty: settings then live in memory
// only. The first call for a file also makes its troubles reach the user
// (once each) and removes temporaries a killed save left beside it.
std::string settingsFilePath();

// The key of a species' count in kFishSection: "Fish0" to "Fish13".
std::string fishKey(int species);

// A stored number read the way atoi reads it: blanks, an optional sign,
// then the leading digits; 0 when there are none. Values beyond 32 bits are
// held to the nearest 32-bit value instead of overflowing.
std::int32_t profileInteger(const std::string& text);
