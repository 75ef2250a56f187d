/*
 * Starts the program as a subprocess under ProgramUnderTest and checks how it ends and what it
 * leaves on disk. One suite sends SIGTERM, SIGHUP or SIGINT at set delays after the process starts
 * catching the signal. It then expects exit status 0 and no artwork or settings temporaries in
 * either the settings or the temporary directory. Other tests place leftovers before a start and
 * check which ones go. They also check the exit codes and output of --help, --version and an
 * unknown option, and the size and decorations of the --window display.
 */
#include "ProgramUnderTest.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Entry names of dir without . and ..; a missing or unopenable directory gives an empty list.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* listing = ::opendir(dir.c_str())) {
        while (const dirent* entry = ::readdir(listing)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(listing);
    }
    return names;
}

// Files a start leaves only while it runs: the unpacked artwork and a
// settings temporary ("MarlunSet.ini.XXXXXX").
std::string leftovers(const std::string& dir) {
    std::string found;
    for (const auto& name : namesIn(dir)) {
        const bool artwork =
            name.ends_with(".ad") || name.ends_with(".bmp") || name.ends_with(".wav");
        const std::string prefix = "MarlunSet.ini.";
        // A temporary is the prefix followed by exactly six letters or digits.
        // MarlunSet.ini.a1B2c3 counts, while MarlunSet.ini.a1B2c3d4 (eight) and MarlunSet.ini.bak
        // (three) do not.
        const bool temporary = name.rfind(prefix, 0) == 0 && name.size() == prefix.size() + 6 &&
                               std::all_of(name.begin() + long(prefix.size()), name.end(),
                                           [](char ch) { return std::isalnum(ch); });
        // Names are joined with a trailing space in readdir order, which is unspecified. Comparing
        // the result with a literal therefore only holds for zero or one name, as in "fish6.bmp ".
        if (artwork || temporary) found += name + " ";
    }
    return found;
}

// Whether the process catches `signal` yet: before its handler is in
// place (the dynamic loader's work, some 60 ms) nothing of ours runs.
bool catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

struct EarlySignal {
    int signal;
    int afterMs;  // after the program catches it
};

void PrintTo(const EarlySignal& c, std::ostream* os) {
    *os << ::sigabbrev_np(c.signal) << " after " << c.afterMs << " ms";
}

class SignalDuringStartUp : public ::testing::TestWithParam<EarlySignal> {};

TEST_P(SignalDuringStartUp, EndsWithStatusZeroAndLeavesNoFiles) {
    const EarlySignal& c = GetParam();
    ProgramUnderTest program(1024, 768);
    Subprocess& marlune = program.launch();
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Polls each millisecond for up to 5 s; if the handler never shows, the signal is sent anyway
    // once the deadline passes.
    while (!catches(marlune.pid(), c.signal) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    // afterMs counts from when the handler is in place, not from the launch.
    std::this_thread::sleep_for(std::chrono::milliseconds(c.afterMs));
    marlune.kill(c.signal);
    const auto status = marlune.wait(10s);
    ASSERT_TRUE(status) << "still running 10 s after the signal";
    EXPECT_EQ(*status, 0) << program.errorOutput();
    EXPECT_EQ(leftovers(program.settingsDirectory()), "");
    EXPECT_EQ(leftovers(program.tempDirectory()), "");
}

INSTANTIATE_TEST_SUITE_P(FirstQuarterSecond, SignalDuringStartUp,
                         ::testing::Values(EarlySignal{SIGTERM, 0}, EarlySignal{SIGHUP, 0},
                                           EarlySignal{SIGTERM, 60}, EarlySignal{SIGINT, 120},
                                           EarlySignal{SIGHUP, 190}, EarlySignal{SIGTERM, 250},
                                           EarlySignal{SIGTERM, 600}));

TEST(CleanStart, RemovesWhatAKilledRunLeftAndNothingElse) {
    ProgramUnderTest program(1024, 768);
    const std::string dir = program.settingsDirectory();
    ::mkdir(dir.c_str(), 0700);
    const std::vector<std::string> left = {"BackGround0.ad", "BackGround0.bmp",
                                           "fish3.bmp",      "fish13.ad",
                                           "Music.wav",      "MarlunSet.ini.a1B2c3"};
    // Near misses of the leftover rules: a wrong extension, a three-letter suffix and an
    // eight-letter suffix.
    const std::vector<std::string> others = {"notes.txt", "fish3.png", "MarlunSet.ini.bak",
                                             "MarlunSet.ini.a1B2c3d4"};
    for (const auto& name : left) writeFile(dir + name, "left by a killed run");
    for (const auto& name : others) writeFile(dir + name, "the user's");
    // In the temporary directory a plain name may be anyone's: only a pair
    // with our packed file goes.
    writeFile(program.tempDirectory() + "/fish5.ad", "packed");
    writeFile(program.tempDirectory() + "/fish5.bmp", "unpacked");
    // fish6.bmp has no fish6.ad beside it, so it must survive and is the only expected leftover.
    writeFile(program.tempDirectory() + "/fish6.bmp", "someone else's");

    program.launch();
    ASSERT_TRUE(program.waitForWindow("^MarluneScr$")) << program.errorOutput();
    EXPECT_EQ(leftovers(dir), "");
    for (const auto& name : others) EXPECT_EQ(readFile(dir + name), "the user's") << name;
    EXPECT_EQ(leftovers(program.tempDirectory()), "fish6.bmp ");
}

TEST(CommandLine, HelpAndVersionPrintAndEndWithZero) {
    ProgramUnderTest program(640, 480);
    Subprocess& help = program.launch({}, {"--help"});
    Subprocess& version = program.launch({}, {"--version"});
    EXPECT_EQ(help.wait(5s), 0);
    EXPECT_EQ(version.wait(5s), 0);
    EXPECT_EQ(program.standardOutput(0).rfind("Usage: ", 0), 0u) << program.standardOutput(0);
    EXPECT_NE(program.standardOutput(0).find("--window-id"), std::string::npos);
    EXPECT_EQ(program.standardOutput(1).rfind("marlune 1.", 0), 0u) << program.standardOutput(1);
    EXPECT_EQ(program.errorOutput(0) + program.errorOutput(1), "");
}

TEST(CommandLine, AnUnknownOptionPrintsTheUsageOnStderrAndEndsWithTwo) {
    ProgramUnderTest program(640, 480);
    Subprocess& wrong = program.launch({}, {"--fish=12"});
    // The bad option must be echoed back in the error text, and nothing may go to standard output.
    EXPECT_EQ(wrong.wait(5s), 2);
    EXPECT_NE(program.errorOutput().find("--fish=12"), std::string::npos) << program.errorOutput();
    EXPECT_NE(program.errorOutput().find("Usage: "), std::string::npos);
    EXPECT_EQ(program.standardOutput(), "");
}

TEST(CommandLine, WindowShowsTheAquariumInAnOrdinaryWindow) {
    ProgramUnderTest program(1920, 1080);
    Subprocess& marlune = program.launch({}, {"--window"});
    const auto window = program.waitForWindow("^MarluneScr$");
    ASSERT_TRUE(window) << program.errorOutput();
    const auto g = program.geometryOf(*window);
    EXPECT_EQ(g.width, 1280);
    EXPECT_EQ(g.height, 720);
    // The window manager's decorations are asked for: no Motif hints taking them away.
    const auto hints = program.xtool({"xprop", "-id", *window, "_MOTIF_WM_HINTS"});
    ASSERT_TRUE(hints);
    // Only that exact hint sequence fails the test; an absent property or other values pass.
    EXPECT_EQ(hints->find("0x2, 0x1, 0x0"), std::string::npos) << *hints;
    EXPECT_TRUE(marlune.running());
}

}  // namespace
