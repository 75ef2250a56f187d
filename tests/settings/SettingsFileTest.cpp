#include "ScopedEnv.h"
#include "TempDir.h"
#include "WithoutRootPowers.h"
#include "platform/MessageBox.h"
#include "platform/ProfileFile.h"
#include "settings/LoadSettings.h"
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <vector>

namespace {

// The message boxes shown, as "caption: text".
class ShownMessages {
public:
    ShownMessages() {
        platform::setMessageSink([this](const std::string& text, const std::string& caption) {
            shown.push_back(caption + ": " + text);
        });
    }
    ~ShownMessages() { platform::setMessageSink(nullptr); }
    std::vector<std::string> shown;
};

// What one start-up reads from the settings file.
AquariumSettings loadedSettings() {
    AquariumSettings settings;
    FishPopulation population;
    platform::RandomSource random;
    loadSettingsFile(settings, population, random);
    return settings;
}

std::set<std::string> namesIn(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

// A settings directory of the test's own, with a stored light setting of 60
// and every other key missing, so that a load wants to write.
class SettingsFileTest : public ::testing::Test {
protected:
    SettingsFileTest() {
        env.set("XDG_CONFIG_HOME", config.path());
        env.set("HOME", home.path());
        std::filesystem::create_directory(settingsDir);
        writeFile(settingsDir + "/MarlunSet.ini", stored);
    }
    TempDir config, home;
    ScopedEnv env;
    const std::string settingsDir = config / "marlune";
    const std::string stored = "[Aquarium Settings]\nLIGHTQIANGDU=60\n";
};

}  // namespace

TEST_F(SettingsFileTest, TheFileIsInTheConfigDirectory) {
    EXPECT_EQ(settingsFilePath(), settingsDir + "/MarlunSet.ini");
}

// The light setting read, the messages shown and the file afterwards, for a
// settings file or directory the program cannot use as it wishes. Each case
// loads twice and saves fish counts once, as a run with the dialog does.
TEST_F(SettingsFileTest, AFileThatCannotBeReadOrSavedIsToldOnceAndLeftAsItWas) {
    struct Case {
        const char* name;
        std::function<void(const std::string& dir, const std::string& file)> prepare;
        int light;              // what the load gives
        const char* told;       // part of the one message shown
    };
    const Case cases[] = {
        {"unreadable file", [](auto&, auto& file) { ::chmod(file.c_str(), 0); }, 0, "cannot be read"},
        {"read-only directory", [](auto& dir, auto&) { ::chmod(dir.c_str(), 0500); }, 60,
         "cannot be saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = settingsDir + "/MarlunSet.ini";
        writeFile(file, stored);
        c.prepare(settingsDir, file);
        const std::string result = inChildWithoutRootPowers([&] {
            ShownMessages messages;
            const int light = loadedSettings().lightSetting;
            loadedSettings();
            platform::writeProfileStrings(settingsFilePath(), "Fish Number", {{"Fish0", "3"}});
            std::string said = "light " + std::to_string(light);
            for (const std::string& m : messages.shown) said += " | " + m;
            return said;
        });
        ::chmod(file.c_str(), 0600);
        ::chmod(settingsDir.c_str(), 0700);
        EXPECT_EQ(result.rfind("light " + std::to_string(c.light) + " | MarluneScr: ", 0), 0u) << result;
        EXPECT_NE(result.find(c.told), std::string::npos) << result;
        EXPECT_EQ(result.find(" | ", result.find(" | ") + 1), std::string::npos) << "told twice: " << result;
        EXPECT_EQ(readFile(file), stored);
        EXPECT_EQ(namesIn(settingsDir), std::set<std::string>{"MarlunSet.ini"});
    }
}

TEST_F(SettingsFileTest, APipeInTheFilesPlaceIsLeftAlone) {
    const std::string file = settingsDir + "/MarlunSet.ini";
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    const std::string result = inChild([] {
        ShownMessages messages;
        const int light = loadedSettings().lightSetting;
        return "light " + std::to_string(light) + " messages " +
               std::to_string(messages.shown.size());
    });
    EXPECT_EQ(result, "light 0 messages 1");
    EXPECT_TRUE(std::filesystem::is_fifo(file));
    EXPECT_EQ(namesIn(settingsDir), std::set<std::string>{"MarlunSet.ini"});
}

// An unusable XDG_CONFIG_HOME is passed over for ~/.config, as XDG says.
TEST_F(SettingsFileTest, AnUnusableConfigHomeFallsBackToHomeConfig) {
    writeFile(config / "file", "");
    for (const std::string& xdg : {std::string("/proc/nope"), config / "file", std::string("relative")}) {
        SCOPED_TRACE(xdg);
        env.set("XDG_CONFIG_HOME", xdg);
        EXPECT_EQ(settingsFilePath(), home.path() + "/.config/marlune/MarlunSet.ini");
    }
}

// With neither XDG_CONFIG_HOME nor HOME usable, the user is told, and the
// settings land in the current directory only when that is the home.
TEST_F(SettingsFileTest, WithNoConfigDirectoryTheCurrentOneIsUsedOnlyWhenItIsHome) {
    writeFile(home / ".config", "");  // blocks ~/.config/marlune
    env.set("XDG_CONFIG_HOME", "/proc/nope");
    TempDir elsewhere;
    for (const std::string& cwd : {elsewhere.path(), home.path()}) {
        SCOPED_TRACE(cwd);
        const std::string result = inChild([&] {
            if (::chdir(cwd.c_str()) != 0) return std::string("no chdir");
            ShownMessages messages;
            loadedSettings();
            loadedSettings();
            std::string said;
            for (const std::string& m : messages.shown) said += m + "|";
            return said;
        });
        EXPECT_EQ(result, "ERROR: Error Find TempPath.|");
    }
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
    EXPECT_EQ(namesIn(home.path()), (std::set<std::string>{".config", "MarlunSet.ini"}));
}

// A save killed between writing its temporary and renaming it leaves
// "MarlunSet.ini.XXXXXX" behind; the next run removes those, and only those.
TEST_F(SettingsFileTest, StaleTemporariesOfTheSettingsFileAreRemovedAtStart) {
    const auto aged = [](const std::string& path) {
        const timeval twoMinutesAgo[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
        ::utimes(path.c_str(), twoMinutesAgo);
    };
    for (const char* name : {"MarlunSet.ini.a1B2c3", "MarlunSet.ini.ZZZZZZ", "MarlunSet.ini.young1",
                             "MarlunSet.ini.bak", "MarlunSet.ini.abcdefg", "Other.ini.a1B2c3", "notes"}) {
        writeFile(settingsDir + "/" + name, "x");
        if (std::string(name) != "MarlunSet.ini.young1") aged(settingsDir + "/" + name);
    }
    loadedSettings();
    EXPECT_EQ(namesIn(settingsDir),
              (std::set<std::string>{"MarlunSet.ini", "MarlunSet.ini.young1", "MarlunSet.ini.bak",
                                     "MarlunSet.ini.abcdefg", "Other.ini.a1B2c3", "notes"}));
}
