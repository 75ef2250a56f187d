#pragma once

#include <cstdint>
#include <string>

// Where the settings live and how their sections and values are spelled.
// The file is read and written with platform/ProfileFile.h.

inline constexpr char kAquariumSection[] = "Aquarium Settings";
inline constexpr char kFishSection[] = "Fish Number";
inline constexpr char kImageSection[] = "Custom Images";
inline constexpr char kMusicSection[] = "Custom Settings";

// The settings file: the unpack directory + "MarlunSet.ini". Built anew on
// every call, like the directory it is in.
std::string settingsFilePath();

// The key of a species' count in kFishSection: "Fish0" to "Fish13".
std::string fishKey(int species);

// A stored number read the way atoi reads it: blanks, an optional sign,
// then the leading digits; 0 when there are none. Values beyond 32 bits are
// held to the nearest 32-bit value instead of overflowing.
std::int32_t profileInteger(const std::string& text);
