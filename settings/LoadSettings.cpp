#include "settings/LoadSettings.h"

#include "platform/Directories.h"
#include "platform/ProfileFile.h"
#include "settings/FishCounts.h"
#include "settings/SettingsFile.h"

#include <string>

namespace {

// The repairs of one load on section kAquariumSection.
class AquariumSection {
public:
    explicit AquariumSection(platform::ProfileFile& file) : file_(file) {}

    // A number, with its default written when the key is missing or empty.
    std::int32_t number(const char* key, const char* fallback) {
        const std::string text = file_.readString(kAquariumSection, key);
        if (!text.empty()) return profileInteger(text);
        file_.writeString(kAquariumSection, key, fallback);
        return profileInteger(fallback);
    }

    // A number valid only within [low, high]; anything else is replaced.
    std::int32_t ranged(const char* key, std::int32_t low, std::int32_t high, const char* fallback) {
        const std::string text = file_.readString(kAquariumSection, key);
        const std::int32_t value = profileInteger(text);
        if (!text.empty() && value >= low && value <= high) return value;
        file_.writeString(kAquariumSection, key, fallback);
        return profileInteger(fallback);
    }

    // A key set to the same value on every start, whatever the file held.
    std::int32_t reset(const char* key, const char* text) {
        file_.writeString(kAquariumSection, key, text);
        return profileInteger(text);
    }

private:
    platform::ProfileFile& file_;
};

}  // namespace

void loadSettings(platform::ProfileFile& file, AquariumSettings& s, FishPopulation& population,
                  platform::RandomSource& random) {
    AquariumSection keys(file);
    s.showWater = keys.reset("Show Water", "0");
    s.showLight = keys.reset("Show Light", "0");
    s.showTerra = keys.reset("Show Terra", "1");
    s.frontFixed = keys.number("FRONT GUDING", "1");
    s.frontColor = keys.number("FRONTCOLOR", "16777215");
    s.frontManual = keys.number("FRONT MANJIANBIAN", "0");
    s.frontColor1 = keys.number("FRONT COLOR1", "16777215");
    s.frontColor2 = keys.number("FRONT COLOR2", "16777215");
    s.frontAuto = keys.number("FRONT AUTOJIANBIAN", "0");
    s.frontLocked = keys.number("CHECK LOCKFORE", "0");
    // The phases are written with decimals; only their whole part is read.
    s.frontLockPhase = float(keys.number("LOCKFORE ROT", "0"));
    s.backFixed = keys.reset("BACK GUDING", "1");
    s.backColor = keys.reset("BACKCOLOR", "0");
    s.backManual = keys.number("BACK MANJIANBIAN", "0");
    s.backColor1 = keys.number("BACK COLOR1", "65280");
    s.backColor2 = keys.number("BACK COLOR2", "0");
    s.backAuto = keys.reset("BACK AUTOJIANBIAN", "0");
    s.backLocked = keys.number("CHECK LOCKBACK", "0");
    s.backLockPhase = float(keys.number("LOCKBACK ROT", "0"));
    s.volume = keys.number("YINLIANG", "32767.5");
    s.bubbleSetting = keys.number("QIPAONUM", "100");
    s.backgroundStyle = keys.number("BACKGROUND", "0");
    s.fogSetting = keys.ranged("FOGNONGDU", 0, 25, "25");
    s.lightSetting = keys.ranged("LIGHTQIANGDU", 0, 100, "0");
    s.autoViews = keys.number("CHECK VIEWS", "1");
    s.viewsLeftRight = keys.number("VIEWSLEFTRIGHT", "0");
    s.viewsNearFar = keys.number("VIEWSNEARFAR", "0");

    // Held to what the tank can hold in memory only: the file keeps its values.
    applyFishCounts(population, readFishCountsFillingGaps(file, random));
}

void loadSettingsFile(AquariumSettings& settings, FishPopulation& population,
                      platform::RandomSource& random) {
    platform::ProfileFile file(settingsFilePath());
    loadSettings(file, settings, population, random);
    file.save();
}

void readSettingsFile(AquariumSettings& settings, FishPopulation& population,
                      platform::RandomSource& random) {
    const auto dir = platform::existingAppDataDirectory();
    platform::ProfileFile file(dir ? *dir + "MarlunSet.ini" : std::string());
    loadSettings(file, settings, population, random);
}
