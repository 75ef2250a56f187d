#include "settings/SettingsFile.h"

#include "assets/UnpackDirectory.h"

#include <cctype>
#include <cstdint>
#include <limits>

std::string settingsFilePath() { return unpackDirectory() + "MarlunSet.ini"; }

std::string fishKey(int species) { return "Fish" + std::to_string(species); }

std::int32_t profileInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    constexpr std::int64_t kLimit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min(value * 10 + (text[i] - '0'), kLimit);
    if (negative) return std::int32_t(-value);
    return std::int32_t(std::min(value, kLimit - 1));
}
