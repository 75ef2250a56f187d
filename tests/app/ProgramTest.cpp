#include "ProgramUnderTest.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

class ProgramCoversScreen : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ProgramCoversScreen, FramelessFullScreenWindowNamedMarluneScr) {
    const auto [width, height] = GetParam();
    ProgramUnderTest program(width, height);
    Subprocess& marlune = program.launch();
    const auto window = program.waitForWindow("^MarluneScr$");
    ASSERT_TRUE(window) << program.errorOutput();

    const ProgramUnderTest::Geometry g = program.geometryOf(*window);
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.width, width);
    EXPECT_EQ(g.height, height);
    // Motif hints: the decorations field is present (flag 2) and empty.
    auto hints = program.xtool({"xprop", "-id", *window, "_MOTIF_WM_HINTS"});
    ASSERT_TRUE(hints);
    EXPECT_NE(hints->find("= 0x2, 0x1, 0x0"), std::string::npos) << *hints;
    EXPECT_TRUE(marlune.running());
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramCoversScreen,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1024, 768}));

TEST(Program, SecondCopyLeavesAtOnceAndTheFirstKeepsRunning) {
    ProgramUnderTest program(1024, 768);
    Subprocess& first = program.launch();
    ASSERT_TRUE(program.waitForWindow("^MarluneScr$")) << program.errorOutput(0);

    Subprocess& second = program.launch();
    const auto status = second.wait(2s);
    ASSERT_TRUE(status) << "second copy still running after 2 s";
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(keepsRunning(first, 500ms));
}

TEST(Program, ACrashedCopyDoesNotBlockTheNextStart) {
    ProgramUnderTest program(1024, 768);
    Subprocess& first = program.launch();
    ASSERT_TRUE(program.waitForWindow("^MarluneScr$"));
    first.kill(SIGKILL);
    ASSERT_TRUE(first.wait(5s));

    Subprocess& next = program.launch();
    EXPECT_TRUE(program.waitForWindow("^MarluneScr$")) << program.errorOutput(1);
    EXPECT_TRUE(next.running());
}

TEST(Program, EscapeEndsItWithStatusZero) {
    ProgramUnderTest program(1024, 768);
    Subprocess& marlune = program.launch();
    ASSERT_TRUE(program.waitForWindow("^MarluneScr$"));
    std::this_thread::sleep_for(300ms);  // let the view take the focus
    program.click(500, 400);             // the pointer over the view, a feed click
    program.pressKey("Escape");
    const auto status = marlune.wait(3s);
    ASSERT_TRUE(status) << "Escape did not end the program";
    EXPECT_EQ(*status, 0);
}

// A start-up in a broken environment: the program says what is wrong in a
// box, and runs on once the box is dismissed.
struct BrokenEnvironment {
    const char* name;
    // The environment's changes; may also prepare files in the program's home.
    std::vector<std::string> (*overrides)(ProgramUnderTest& program);
    const char* boxTitle;
    const char* message;
};

void PrintTo(const BrokenEnvironment& c, std::ostream* os) { *os << c.name; }

class ProgramInABrokenEnvironment : public ::testing::TestWithParam<BrokenEnvironment> {};

TEST_P(ProgramInABrokenEnvironment, SaysSoAndKeepsRunning) {
    const BrokenEnvironment& c = GetParam();
    ProgramUnderTest program(1024, 768);
    Subprocess& marlune = program.launch(c.overrides(program));
    ASSERT_TRUE(program.waitForWindow(c.boxTitle)) << program.errorOutput();
    EXPECT_NE(program.errorOutput().find(c.message), std::string::npos) << program.errorOutput();
    program.pressKey("Return");  // dismiss the box
    EXPECT_TRUE(program.waitForWindow("^MarluneScr$"));
    EXPECT_TRUE(keepsRunning(marlune, 1s)) << program.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(
    Environments, ProgramInABrokenEnvironment,
    ::testing::Values(
        // A config "directory" that is a file cannot hold the settings.
        BrokenEnvironment{"UnusableSettingsDirectory",
                          [](ProgramUnderTest& program) {
                              writeFile(program.home() + "/notadir", "");
                              return std::vector<std::string>{
                                  "XDG_CONFIG_HOME=" + program.home() + "/notadir", "HOME"};
                          },
                          "^ERROR$", "Error Find TempPath."},
        // The box is captioned with the program's name, as the frame is.
        BrokenEnvironment{"NoOpenGLContext",
                          [](ProgramUnderTest&) {
                              return std::vector<std::string>{"QT_XCB_GL_INTEGRATION=none"};
                          },
                          "^MarluneScr$", "ChoosePixelFormat failed"}),
    [](const auto& test) { return std::string(test.param.name); });

namespace {

// The Fish Number section that a new user's start draws and writes.
std::string freshFishCounts(ProgramUnderTest& program, const std::vector<std::string>& environment) {
    const std::string path = program.settingsDirectory() + "MarlunSet.ini";
    ::unlink(path.c_str());
    Subprocess& marlune = program.launch(environment);
    // The view's start-up writes the file before the window shows.
    EXPECT_TRUE(program.waitForWindow("^MarluneScr$")) << program.errorOutput();
    marlune.kill(SIGTERM);
    marlune.wait(5s);
    const std::string text = readFile(path);
    const auto section = text.find("[Fish Number]");
    EXPECT_NE(section, std::string::npos) << text;
    return section == std::string::npos ? "" : text.substr(section);
}

}  // namespace

// Every start is a tank of its own: a new user gets fish drawn at random,
// and not the same ones on every start, unless the sequence is fixed.
TEST(Program, EachFreshStartDrawsItsOwnFish) {
    ProgramUnderTest program(1024, 768);
    std::vector<std::string> drawn;
    for (int start = 0; start < 3; ++start) drawn.push_back(freshFishCounts(program, {"MARLUNE_RANDOM_SEED"}));
    // Fourteen counts of 0 or 1: three starts agree once in 2^28.
    EXPECT_FALSE(drawn[0] == drawn[1] && drawn[1] == drawn[2]) << drawn[0];

    const std::string fixed = freshFishCounts(program, {"MARLUNE_RANDOM_SEED=5"});
    EXPECT_EQ(freshFishCounts(program, {"MARLUNE_RANDOM_SEED=5"}), fixed);
}
