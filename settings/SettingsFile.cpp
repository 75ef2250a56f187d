#include "settings/SettingsFile.h"

#include "platform/Directories.h"
#include "platform/MessageBox.h"
#include "platform/ProfileTemporaries.h"
#include "platform/ProfileTrouble.h"
#include "platform/TempPathError.h"
#include "resources/ProgramName.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>

namespace {

// Said once a run for each file and kind (the profile code keeps count):
// the dialogs save on every change.
void tellUser(const platform::ProfileTrouble& trouble) {
    const std::string text =
        trouble.kind == platform::ProfileTrouble::Kind::CannotRead
            ? "The settings file " + trouble.path + " cannot be read (" + trouble.reason +
                  "). The aquarium runs on its default settings and leaves that file as it is."
            : "The settings cannot be saved in " + trouble.path + " (" + trouble.reason +
                  "). Changes last until the aquarium ends.";
    platform::showMessage(text, programName, nullptr, platform::MessageIcon::Exclamation);
}

std::string settingsDirectory() {
    if (auto dir = platform::appDataDirectory()) return *dir;
    // Settings are read and written every half second while a dialog is
    // open: one message is enough.
    static bool told = false;
    if (!told) {
        told = true;
        platform::showTempPathError();
    }
    // The current directory only when it is the home: anywhere else it may
    // be a project or a system directory that is none of our business.
    return platform::currentDirectoryIfHome().value_or("");
}

// The first use of a settings file in a run: troubles with it reach the
// user, and what a killed save left beside it goes.
void prepare(const std::string& path) {
    static std::set<std::string> prepared;
    if (!prepared.insert(path).second) return;
    if (prepared.size() == 1) platform::setProfileTroubleHandler(tellUser);
    platform::removeStaleTemporaries(path);
}

bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string settingsFilePath() {
    const std::string dir = settingsDirectory();
    if (dir.empty()) return {};
    const std::string path = dir + "MarlunSet.ini";
    prepare(path);
    return path;
}

std::string fishKey(int species) { return "Fish" + std::to_string(species); }

std::int32_t profileInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && isAsciiSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    constexpr std::int64_t kLimit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    for (; i < text.size() && isAsciiDigit(text[i]); ++i)
        value = std::min(value * 10 + (text[i] - '0'), kLimit);
    if (negative) return std::int32_t(-value);
    return std::int32_t(std::min(value, kLimit - 1));
}
