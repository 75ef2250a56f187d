/*
 * Tests loadSettings against a ProfileFile. A missing file is filled with every key and its
 * default. Out-of-range values are repaired in memory and in the file. Fish counts are held to the
 * tank in memory only. A Windows-style file comes back unchanged when nothing needs repair. It
 * also checks where loadSettingsFile finds its file and how profileInteger parses text. The
 * fixture's `load` writes the given text, loads it and saves the repairs; `stored` reads a key
 * back from disk.
 */
#include "FreshSettingsKeys.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "platform/ProfileFile.h"
#include "settings/LoadSettings.h"
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// Every "key=value" line of a file, in order, with the section headers.
std::vector<std::string> linesOf(const std::string& text) {
    // Empty lines are dropped, so blank separators between sections don't shift the positions
    // compared below.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

class LoadSettingsTest : public ::testing::Test {
protected:
    // Loads `contents` (nothing: no file) and saves the repairs.
    void load(const std::optional<std::string>& contents) {
        // With no contents the path is never written, so loadSettings starts from a missing file.
        if (contents) writeFile(path, *contents);
        platform::ProfileFile file(path);
        loadSettings(file, settings, population, random);
        // ASSERT inside a void helper only ends the helper, so each test still runs its checks on
        // what was saved.
        ASSERT_TRUE(file.save());
    }
    std::string stored(const std::string& section, const std::string& key) const {
        return platform::getProfileString(path, section, key, "(missing)");
    }

    TempDir dir;
    std::string path = dir / "MarlunSet.ini";
    AquariumSettings settings;
    FishPopulation population;
    // A missing fish count draws 1, 0, 1, 0, ...
    platform::RandomSource random = platform::RandomSource::replaying({7, 4});
};

}  // namespace

TEST_F(LoadSettingsTest, AMissingFileIsCreatedWithEveryKeyAndItsDefault) {
    // Non-default values are set first to show that loading replaces them: fog becomes 25 and
    // light 0.
    settings.fogSetting = settings.lightSetting = 7;
    load(std::nullopt);

    std::vector<std::string> expected = {"[Aquarium Settings]"};
    for (const auto& [key, value] : kFreshKeys) expected.push_back(key + "=" + value);
    expected.push_back("[Fish Number]");
    const auto lines = linesOf(readFile(path));
    // Fourteen fish keys follow the fresh keys and the "[Fish Number]" header.
    ASSERT_EQ(lines.size(), expected.size() + 14) << readFile(path);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
    for (int i = 0; i < 14; ++i) {
        // Even species drew 1 and odd ones 0. Each drawn value is written and also used.
        EXPECT_EQ(lines[expected.size() + i], fishKey(i) + (i % 2 ? "=0" : "=1"));
        EXPECT_EQ(population.counts[i], i % 2 ? 0 : 1) << i;
    }
    EXPECT_EQ(random.drawn(), 14u);

    EXPECT_EQ(settings.showTerra, 1);
    EXPECT_EQ(settings.backFixed, 1);
    EXPECT_EQ(settings.backColor1, 0x00FF00);
    EXPECT_EQ(settings.volume, 32767);
    EXPECT_EQ(settings.fogSetting, 25);
    EXPECT_EQ(settings.lightSetting, 0);
    EXPECT_EQ(settings.autoViews, 1);
}

TEST_F(LoadSettingsTest, ValuesLoadAndAreRepairedAsStoredFilesExpect) {
    struct Case {
        const char* key;
        const char* inFile;
        std::int32_t AquariumSettings::*field;
        std::int32_t loaded;
        const char* fileAfter;
    };
    // FOGNONGDU accepts 0..25 and repairs to 25; LIGHTQIANGDU accepts up to 100 and repairs to 0.
    // BACKCOLOR, BACK GUDING, BACK AUTOJIANBIAN and Show Terra are forced to 0, 1, 0 and 1
    // whatever is stored. Values that parse into range keep their text, such as "32767.5". Leading
    // blanks don't come back from `stored`.
    const Case cases[] = {
        {"FOGNONGDU", "26", &AquariumSettings::fogSetting, 25, "25"},
        {"FOGNONGDU", "-1", &AquariumSettings::fogSetting, 25, "25"},
        {"FOGNONGDU", "0", &AquariumSettings::fogSetting, 0, "0"},
        {"FOGNONGDU", "fog", &AquariumSettings::fogSetting, 0, "fog"},  // atoi: 0, in range
        {"LIGHTQIANGDU", "101", &AquariumSettings::lightSetting, 0, "0"},
        {"LIGHTQIANGDU", "100", &AquariumSettings::lightSetting, 100, "100"},
        {"YINLIANG", "32767.5", &AquariumSettings::volume, 32767, "32767.5"},
        {"YINLIANG", "  65535xyz", &AquariumSettings::volume, 65535, "65535xyz"},
        {"QIPAONUM", "99999999999", &AquariumSettings::bubbleSetting, 2147483647, "99999999999"},
        {"BACKCOLOR", "255", &AquariumSettings::backColor, 0, "0"},
        {"BACK GUDING", "0", &AquariumSettings::backFixed, 1, "1"},
        {"BACK AUTOJIANBIAN", "1", &AquariumSettings::backAuto, 0, "0"},
        {"Show Terra", "0", &AquariumSettings::showTerra, 1, "1"},
        {"BACKGROUND", "", &AquariumSettings::backgroundStyle, 0, "0"},  // empty is missing
        {"BACK COLOR2", "255", &AquariumSettings::backColor2, 255, "255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.inFile);
        load("[Aquarium Settings]\n" + std::string(c.key) + "=" + c.inFile + "\n");
        // The member pointer lets one loop check a different field for each case.
        EXPECT_EQ(settings.*c.field, c.loaded);
        EXPECT_EQ(stored("Aquarium Settings", c.key), c.fileAfter);
    }
}

TEST_F(LoadSettingsTest, LockPhasesLoadAsTheirWholePart) {
    // The fraction is cut off toward zero, so -7.9 loads as -7.
    load("[Aquarium Settings]\nLOCKBACK ROT=123.400002\nLOCKFORE ROT=-7.9\n");
    EXPECT_FLOAT_EQ(settings.backLockPhase, 123.0f);
    EXPECT_FLOAT_EQ(settings.frontLockPhase, -7.0f);
}

TEST_F(LoadSettingsTest, FishCountsAreHeldToTheTankInMemoryOnly) {
    // Counts above 14 become 14 and negative ones 0, in memory only; the file keeps 20 and -2.
    load("[Fish Number]\nFish0=3\nFish3=20\nFish5=-2\nFish7=\nFish13=14\n");
    EXPECT_EQ(population.counts[0], 3);
    EXPECT_EQ(population.counts[3], 14);
    EXPECT_EQ(population.counts[5], 0);
    EXPECT_EQ(population.counts[13], 14);
    EXPECT_EQ(stored("Fish Number", "Fish3"), "20");
    EXPECT_EQ(stored("Fish Number", "Fish5"), "-2");
    // Missing and empty keys got a random 0 or 1, in key order, written
    // back and used.
    const std::pair<int, std::int32_t> drawn[] = {{1, 1}, {2, 0}, {4, 1}, {6, 0}, {7, 1},
                                                  {8, 0}, {9, 1}, {10, 0}, {11, 1}, {12, 0}};
    for (const auto& [species, count] : drawn) {
        EXPECT_EQ(stored("Fish Number", fishKey(species)), std::to_string(count)) << species;
        EXPECT_EQ(population.counts[species], count) << species;
    }
    // Nine absent keys plus the empty Fish7 make ten draws.
    EXPECT_EQ(random.drawn(), 10u);
    // The counts held here add up to far more than 14, yet the tank reports 14.
    EXPECT_EQ(population.fishInTank(), 14);
}

TEST_F(LoadSettingsTest, AWindowsFileKeepsWhatItDoesNotOwnAndIsNotRewrittenTwice) {
    // The byte order mark, a comment line, other cases of the section names, blanks around "=",
    // CRLF endings and a section the loader doesn't own must all survive.
    std::string windows = "\xEF\xBB\xBF; my aquarium\r\n[aquarium settings]\r\n";
    for (const auto& [key, value] : kFreshKeys) windows += key + " = " + value + "\r\n";
    windows +=
        "fognongdu = 30\r\nLightQiangDu=50\r\n\r\n[Custom Images]\r\nImageSum=1\r\n"
        "ImageList0=C:\\Pictures\\reef.jpg\r\n\r\n[FISH NUMBER]\r\n";
    for (int i = 0; i < 14; ++i) windows += "fish" + std::to_string(i) + "=1\r\n";
    load(windows);

    // FOGNONGDU was "25" (its first line) and LIGHTQIANGDU "0": the duplicates lose.
    EXPECT_EQ(settings.fogSetting, 25);
    EXPECT_EQ(settings.lightSetting, 0);
    for (int count : population.counts) EXPECT_EQ(count, 1);
    // Nothing needed repair, so the file is byte for byte what it was.
    EXPECT_EQ(readFile(path), windows);

    // A repair rewrites only its own line and keeps the file's CRLF.
    std::string broken = windows;
    // "BACKCOLOR = 0" is 13 characters, and 255 is a stored value the loader forces back to 0.
    broken.replace(broken.find("BACKCOLOR = 0"), 13, "BACKCOLOR = 255");
    load(broken);
    // Only the repaired line changes: it is written as "BACKCOLOR=0" without blanks, with its CRLF
    // kept.
    EXPECT_EQ(readFile(path), windows.substr(0, windows.find("BACKCOLOR")) + "BACKCOLOR=0" +
                                  windows.substr(windows.find("BACKCOLOR") + 13));
}

TEST(LoadSettings, UsesTheFileInTheSettingsDirectory) {
    TempDir dir;
    ScopedEnv env("XDG_CONFIG_HOME", dir.path());
    // The file lives in a "marlune" directory under XDG_CONFIG_HOME.
    EXPECT_EQ(settingsFilePath(), dir.path() + "/marlune/MarlunSet.ini");
    writeFile(settingsFilePath(), "[Aquarium Settings]\nLIGHTQIANGDU=60\n");
    AquariumSettings settings;
    FishPopulation population;
    platform::RandomSource random = platform::RandomSource::replaying({1});
    loadSettingsFile(settings, population, random);
    EXPECT_EQ(settings.lightSetting, 60);
    // Loading the file directly also writes back the missing defaults and fish counts.
    EXPECT_EQ(platform::getProfileString(settingsFilePath(), "Aquarium Settings", "FOGNONGDU"), "25");
    EXPECT_EQ(platform::getProfileString(settingsFilePath(), "Fish Number", "Fish13"), "1");
    EXPECT_EQ(population.fishInTank(), 14);
}

TEST(ApplyFishCounts, HoldsEachCountToTheTank) {
    FishPopulation population;
    applyFishCounts(population, {3, 20, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
    // Here 3 + 14 + 2 = 19 fish, but the tank still reports 14.
    EXPECT_EQ(population.counts, (FishCounts{3, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(population.fishInTank(), 14);
}

TEST(ProfileInteger, ReadsLikeAtoiWithoutOverflow) {
    // Leading blanks are skipped, one sign is taken, parsing stops at the first non-digit, a sign
    // followed by a blank gives 0, and values beyond the int32 range stop at its limits.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"42", 42},       {"  -17abc", -17}, {"+5", 5},         {"32767.5", 32767},
        {"", 0},          {"abc", 0},        {"- 3", 0},        {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1},    {"-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(profileInteger(text), value) << text;
}
