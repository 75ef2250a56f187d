/*
 * Checks parseCommandLine against a table of argument lists and XSCREENSAVER_WINDOW values, and
 * checks usageText. Each Case gives the expected action and, for runs, the display, the saver
 * window and whether frames per second are shown. The row's name is also the test's name. Usage
 * rows check only that a problem text was given.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Action = CommandLine::Action;
using Display = CommandLine::Display;

// One row of the table; its name doubles as the generated test name, so it must be a unique
// identifier.
struct Case {
    const char* name;
    std::vector<std::string> arguments;
    // Passed as is to parseCommandLine; null and the empty string are separate rows, and both
    // leave the full-screen start.
    const char* variable;  // XSCREENSAVER_WINDOW, or null when unset
    Action action;
    Display display;
    // none where no window id was given or taken from the variable, even in the Saver display, as
    // with -root alone.
    std::optional<unsigned long> window;
    // Whether --fps was seen; it stays set even when a later -version makes the action Version.
    bool fps;
};

// Prints only the row's name, so failure messages name the row rather than dumping its fields.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CommandLineCases : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineCases, GiveTheirActionAndDisplay) {
    const Case& c = GetParam();
    const CommandLine line = parseCommandLine(c.arguments, c.variable);
    // problem is printed on failure, so an unexpected Usage shows why the parser refused.
    EXPECT_EQ(line.action, c.action) << line.problem;
    // For Usage only a non-empty problem is required; the display, window and fps columns of those
    // rows are not compared.
    if (line.action == Action::Usage) {
        EXPECT_FALSE(line.problem.empty());
        return;
    }
    EXPECT_EQ(line.display, c.display);
    EXPECT_EQ(line.saverWindow, c.window);
    EXPECT_EQ(line.showFps, c.fps);
}

constexpr auto none = std::nullopt;

// The rows pin down precedence and number rules. --window-id beats the variable, --window beats it
// too, and -root takes the variable's window. Ids parse in hex with 0x or 0X and in decimal, so
// 44040199 is the same window as 0x2a00007 (2·16^6 + 10·16^5 + 7). Zero, a negative, trailing
// junk, 0x1FFFFFFFF beyond 32 bits and a value given to a flag such as --fps=1 are Usage errors,
// while a garbled or empty variable is ignored. --help before an unknown option still gives Help,
// and -platform xcb passes through.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineCases,
    ::testing::Values(
        Case{"NothingIsTheFullScreenStart",
             {},
             nullptr,
             Action::Run,
             Display::FullScreen,
             none,
             false},
        Case{"Help", {"--help"}, nullptr, Action::Help, Display::FullScreen, none, false},
        Case{"HelpWinsOverWhatFollows",
             {"--help", "--bogus"},
             nullptr,
             Action::Help,
             Display::FullScreen,
             none,
             false},
        Case{"Version", {"--version"}, nullptr, Action::Version, Display::FullScreen, none, false},
        Case{"VersionAfterOthers",
             {"--fps", "-version"},
             nullptr,
             Action::Version,
             Display::FullScreen,
             none,
             true},
        Case{"Fps", {"--fps"}, nullptr, Action::Run, Display::FullScreen, none, true},
        Case{"Window", {"--window"}, nullptr, Action::Run, Display::Window, none, false},
        Case{"WindowWithFps",
             {"--window", "--fps"},
             nullptr,
             Action::Run,
             Display::Window,
             none,
             true},
        Case{"RootOneDash", {"-root"}, nullptr, Action::Run, Display::Saver, none, false},
        Case{"RootTwoDashes", {"--root"}, nullptr, Action::Run, Display::Saver, none, false},
        Case{"WindowIdHex",
             {"-window-id", "0x2a00007"},
             nullptr,
             Action::Run,
             Display::Saver,
             0x2a00007ul,
             false},
        Case{"WindowIdUpperHex",
             {"--window-id", "0X2A00007"},
             nullptr,
             Action::Run,
             Display::Saver,
             0x2a00007ul,
             false},
        Case{"WindowIdDecimal",
             {"--window-id", "44040199"},
             nullptr,
             Action::Run,
             Display::Saver,
             44040199ul,
             false},
        Case{"WindowIdAttached",
             {"--window-id=0x400001"},
             nullptr,
             Action::Run,
             Display::Saver,
             0x400001ul,
             false},
        Case{"WindowIdBeatsTheVariable",
             {"-window-id", "0x10"},
             "0x20",
             Action::Run,
             Display::Saver,
             0x10ul,
             false},
        Case{"VariableAloneIsSaverMode",
             {},
             "0x2a00007",
             Action::Run,
             Display::Saver,
             0x2a00007ul,
             false},
        Case{"VariableInDecimal", {}, "1234", Action::Run, Display::Saver, 1234ul, false},
        Case{"RootTakesTheVariablesWindow",
             {"-root"},
             "0x20",
             Action::Run,
             Display::Saver,
             0x20ul,
             false},
        Case{"EmptyVariableIsIgnored", {}, "", Action::Run, Display::FullScreen, none, false},
        Case{"GarbledVariableIsIgnored", {}, "0xZZ", Action::Run, Display::FullScreen, none, false},
        Case{"WindowBeatsTheVariable",
             {"--window"},
             "0x20",
             Action::Run,
             Display::Window,
             none,
             false},
        Case{"QtOptionsPassThrough",
             {"-platform", "xcb", "--fps"},
             nullptr,
             Action::Run,
             Display::FullScreen,
             none,
             true},
        Case{
            "UnknownOption", {"--bogus"}, nullptr, Action::Usage, Display::FullScreen, none, false},
        Case{"UnknownAfterGoodOnes",
             {"--fps", "-x"},
             nullptr,
             Action::Usage,
             Display::FullScreen,
             none,
             false},
        Case{"BareWord", {"aquarium"}, nullptr, Action::Usage, Display::FullScreen, none, false},
        Case{"LoneDash", {"-"}, nullptr, Action::Usage, Display::FullScreen, none, false},
        Case{"WindowIdWithoutValue",
             {"-window-id"},
             nullptr,
             Action::Usage,
             Display::FullScreen,
             none,
             false},
        Case{"WindowIdNotANumber",
             {"-window-id", "abc"},
             nullptr,
             Action::Usage,
             Display::FullScreen,
             none,
             false},
        Case{"WindowIdZero",
             {"-window-id", "0"},
             nullptr,
             Action::Usage,
             Display::FullScreen,
             none,
             false},
        Case{"WindowIdNegative",
             {"-window-id", "-5"},
             nullptr,
             Action::Usage,
             Display::FullScreen,
             none,
             false},
        Case{"WindowIdTrailingJunk",
             {"-window-id", "0x12g"},
             nullptr,
             Action::Usage,
             Display::FullScreen,
             none,
             false},
        Case{"WindowIdTooLarge",
             {"-window-id", "0x1FFFFFFFF"},
             nullptr,
             Action::Usage,
             Display::FullScreen,
             none,
             false},
        Case{"FlagWithValue",
             {"--fps=1"},
             nullptr,
             Action::Usage,
             Display::FullScreen,
             none,
             false}),
    [](const auto& test) { return std::string(test.param.name); });

// Each option must appear somewhere in the text, and the text must start with the program name
// passed in, here marlune.
TEST(CommandLineUsage, NamesEveryOption) {
    const std::string text = usageText("marlune");
    for (const char* option : {"--window", "--root", "--window-id", "--fps", "--help", "--version"})
        EXPECT_NE(text.find(option), std::string::npos) << option;
    EXPECT_EQ(text.rfind("Usage: marlune", 0), 0u);
}

}  // namespace
