#include "Eventually.h"
#include "ProgramUnderTest.h"
#include "WithoutRootPowers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <thread>

using namespace std::chrono_literals;

// The whole program where its settings file or its directories are not
// what they should be: it must come up with its toolbar and its fish.

namespace {

// Waits for a message box whose text holds `text`, and closes it.
bool dismissMessage(ProgramUnderTest& program, const std::string& text) {
    if (!eventually([&] { return program.errorOutput().find(text) != std::string::npos; }, 15s))
        return false;
    std::this_thread::sleep_for(500ms);  // the box is mapped after its line on stderr
    program.pressKey("Return");
    return true;
}

// The toolbar is up and something besides black shows below it.
void expectRunningAquarium(ProgramUnderTest& program, Subprocess& marlune) {
    ASSERT_TRUE(program.waitForWindow("^Marlune Aquarium$")) << program.errorOutput();
    EXPECT_FALSE(program.errorOutput().find("Error Find TempPath.") != std::string::npos)
        << program.errorOutput();
    bool drawn = false;
    for (int attempt = 0; attempt < 10 && !drawn; ++attempt) {
        std::this_thread::sleep_for(200ms);
        const QImage screen = program.screenshot();
        for (int y = 100; y < screen.height() && !drawn; y += 7)
            for (int x = 0; x < screen.width() && !drawn; x += 7)
                drawn = qGray(screen.pixel(x, y)) > 16;
    }
    EXPECT_TRUE(drawn) << "nothing but black below the toolbar";
    EXPECT_TRUE(keepsRunning(marlune, 500ms)) << program.errorOutput();
}

}  // namespace

TEST(SettingsProgram, APipeAsTheSettingsFileNeitherHangsNorIsReplaced) {
    ProgramUnderTest program(1024, 768);
    const std::string file = program.settingsDirectory() + "MarlunSet.ini";
    std::filesystem::create_directories(program.settingsDirectory());
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    Subprocess& marlune = program.launch();
    ASSERT_TRUE(dismissMessage(program, "cannot be read")) << program.errorOutput();
    expectRunningAquarium(program, marlune);
    EXPECT_TRUE(std::filesystem::is_fifo(file));
}

TEST(SettingsProgram, AnUnusableConfigHomeGivesWayToHomeConfig) {
    ProgramUnderTest program(1024, 768);
    Subprocess& marlune = program.launch({"XDG_CONFIG_HOME=/proc/nope"});
    expectRunningAquarium(program, marlune);
    const std::string file = program.home() + "/.config/marlune/MarlunSet.ini";
    EXPECT_NE(readFile(file).find("FOGNONGDU=25"), std::string::npos) << program.errorOutput();
}

TEST(SettingsProgram, AReadOnlySettingsDirectoryKeepsItsSettingsAndTheProgramRuns) {
    ProgramUnderTest program(1024, 768);
    const std::string dir = program.settingsDirectory();
    std::filesystem::create_directories(dir);
    const std::string stored = "[Fish Number]\r\nFish0=3\r\n";
    writeFile(dir + "MarlunSet.ini", stored);
    ::chmod(dir.c_str(), 0500);
    childrenWithoutRootPowers();  // so that root too finds the directory read-only

    Subprocess& marlune = program.launch();
    ASSERT_TRUE(dismissMessage(program, "cannot be saved")) << program.errorOutput();
    expectRunningAquarium(program, marlune);
    EXPECT_EQ(readFile(dir + "MarlunSet.ini"), stored);
    EXPECT_EQ(program.errorOutput().find("cannot open"), std::string::npos) << program.errorOutput();
    ::chmod(dir.c_str(), 0700);
}

TEST(SettingsProgram, ATemporaryDirectoryThatIsAFileIsPassedOver) {
    ProgramUnderTest program(1024, 768);
    writeFile(program.home() + "/file", "");
    Subprocess& marlune = program.launch({"TMPDIR=" + program.home() + "/file"});
    expectRunningAquarium(program, marlune);
}
