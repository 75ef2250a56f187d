#include "ClockReader.h"
#include "Eventually.h"
#include "FakePrograms.h"
#include "ProgramUnderTest.h"
#include "controls/ClockLayout.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The toolbar's controls on the screen: the strip sits at (0, 0), and its
// layout is the dialog units' in pixels (two per unit).
constexpr QPoint feedButton(68, 32), touchButton(180, 32), zoomInButton(292, 32),
    zoomOutButton(424, 32), addFishButton(548, 32), exitButton(924, 32);
constexpr QPoint helpLink(1152, 38);
constexpr int clockLeft = 998, clockTop = 22, clockWidth = 120, clockHeight = 30;

const std::string fishDialogTitle = "^Fish Settings - Marlune Aquarium Screensaver 1.0$";

// Whether the clock in the picture shows `time`.
bool clockShows(const QImage& screen, const QTime& time) {
    const int margin = clockHeight / 10, w = (clockHeight - 2 * margin) / 2, gap = 5;
    const int origin = clockLeft + clockOriginX(1, clockWidth, w, gap, margin);
    const ClockLayout layout =
        ClockLayout::place(origin, w, gap, time.hour(), time.minute(), time.second());
    const int digits[6] = {time.hour() / 10,   time.hour() % 10,   time.minute() / 10,
                           time.minute() % 10, time.second() / 10, time.second() % 10};
    for (int i = 0; i < 6; ++i)
        if (readDigit(screen, layout.digits[i].x, clockTop + margin, w, QColor(0, 255, 0)) != digits[i])
            return false;
    return true;
}

// The counts in the settings file's Fish Number section; -1 for a missing key.
std::array<int, 14> storedCounts(const std::string& settingsFile) {
    std::array<int, 14> counts;
    counts.fill(-1);
    std::istringstream lines(readFile(settingsFile));
    bool inFish = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind('[', 0) == 0) inFish = line == "[Fish Number]";
        else if (inFish && line.rfind("Fish", 0) == 0 && line.find('=') != std::string::npos) {
            const int i = std::atoi(line.c_str() + 4);
            if (i >= 0 && i < 14) counts[i] = std::atoi(line.c_str() + line.find('=') + 1);
        }
    }
    return counts;
}

bool isShown(ProgramUnderTest& program, const std::string& title) {
    const auto found = program.xdotool({"search", "--onlyvisible", "--name", title});
    return found && !found->empty();
}

// Whether anything but black shows below the toolbar, outside `except`.
bool drawsSomething(const QImage& screen, const QRect& except = {}) {
    for (int y = 64; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (!except.contains(x, y) && qGray(screen.pixel(x, y)) > 16) return true;
    return false;
}

int total(const std::array<int, 14>& counts) {
    int sum = 0;
    for (int c : counts) sum += c;
    return sum;
}

// Keys go to the window that has the keyboard: wait for it, as a person would.
bool hasKeyboard(ProgramUnderTest& program, const std::string& window) {
    return eventually([&] { return program.xdotool({"getwindowfocus"}) == window + "\n"; }, 2s);
}

}  // namespace

TEST(ToolbarProgram, RunAsANewUserWould) {
    ProgramUnderTest program(1920, 1080);
    FakePrograms browser(FakePrograms::Path::Untouched);
    browser.add("xdg-open", 0);
    Subprocess& marlune =
        program.launch({"PATH=" + browser.bin.path() + ":" + std::getenv("PATH")});
    const auto frame = program.waitForWindow("^MarluneScr$");
    ASSERT_TRUE(frame) << program.errorOutput();
    const auto strip = program.waitForWindow("^Marlune Aquarium$");
    ASSERT_TRUE(strip) << program.errorOutput();

    // At the top left, a native child of the frame: it stacks, minimises
    // and moves with the aquarium and with nothing else, and no top-level
    // window of its own stands beside the frame.
    const ProgramUnderTest::Geometry g = program.geometryOf(*strip);
    EXPECT_EQ((std::array{g.x, g.y, g.width, g.height}), (std::array{0, 0, 2016, 64}));
    std::ostringstream frameHex, stripHex;
    frameHex << "0x" << std::hex << std::stoul(*frame);
    stripHex << "0x" << std::hex << std::stoul(*strip);
    const std::string tree = program.xtool({"xwininfo", "-children", "-id", *strip}).value_or("");
    EXPECT_NE(tree.find("Parent window id: " + frameHex.str()), std::string::npos) << tree;
    const std::string topLevels = program.xtool({"xwininfo", "-root", "-children"}).value_or("");
    EXPECT_NE(topLevels.find(frameHex.str() + " "), std::string::npos) << topLevels;
    EXPECT_EQ(topLevels.find(stripHex.str() + " "), std::string::npos) << topLevels;
    EXPECT_EQ(topLevels.find("\"Marlune Aquarium\""), std::string::npos) << topLevels;
    std::ostringstream frameId;
    frameId << "window id # " << frameHex.str();

    // The clock shows the local time, and the strip lies over the aquarium
    // (once drawn: a busy machine may take a while to paint it).
    bool clockRight = false;
    QImage screen;
    EXPECT_TRUE(eventually(
        [&] {
            const QTime before = QTime::currentTime();
            screen = program.screenshot();
            const QTime after = QTime::currentTime();
            // The clock may lag its 500 ms tick behind.
            for (QTime t = before.addSecs(-1); t <= after && !clockRight; t = t.addSecs(1))
                clockRight = clockShows(screen, t);
            return clockRight;
        },
        5s));
    ASSERT_FALSE(screen.isNull());
    EXPECT_NE(screen.pixelColor(20, 16), QColor(Qt::black));   // Feed Fish's face
    EXPECT_EQ(screen.pixelColor(124, 32), QColor(Qt::black));  // between two buttons

    // Escape on the toolbar does nothing.
    // The keyboard stays inside the frame: the strip is no window to take it.
    program.click(feedButton.x(), feedButton.y());
    const std::string focused = program.xdotool({"getwindowfocus"}).value_or("");
    std::ostringstream focusedHex;
    focusedHex << "0x" << std::hex << std::stoul(focused.empty() ? "0" : focused);
    const std::string frameTree = program.xtool({"xwininfo", "-tree", "-id", *frame}).value_or("");
    EXPECT_TRUE(focused == *frame + "\n" ||
                frameTree.find(" " + focusedHex.str() + " ") != std::string::npos)
        << focused << frameTree;
    program.pressKey("Escape");
    ASSERT_TRUE(keepsRunning(marlune, 1s)) << "Escape on the toolbar ended the program";

    // Add Fish: C empties the tank and R fills it again; the file follows.
    const std::string settings = program.settingsDirectory() + "MarlunSet.ini";
    program.click(addFishButton.x(), addFishButton.y());
    const auto dialog = program.waitForWindow(fishDialogTitle, 5s);
    ASSERT_TRUE(dialog);
    const ProgramUnderTest::Geometry d = program.geometryOf(*dialog);
    EXPECT_EQ((std::array{d.width, d.height}), (std::array{501, 561}));
    EXPECT_NE(program.xtool({"xprop", "-id", *dialog, "WM_TRANSIENT_FOR"})
                  .value_or("")
                  .find(frameId.str()),
              std::string::npos);
    EXPECT_TRUE(keepsRunning(marlune, 300ms));
    // Its own face, not the aquarium's black, below the species picture.
    EXPECT_NE(program.screenshot().pixelColor(d.x + 100, d.y + 518), QColor(Qt::black));
    ASSERT_TRUE(hasKeyboard(program, *dialog));

    program.pressKey("c");
    EXPECT_TRUE(eventually([&] { return storedCounts(settings) == std::array<int, 14>{}; }, 1s))
        << readFile(settings);
    program.click(d.x + 50, d.y + 45);  // the first species
    program.pressKey("a");
    program.pressKey("a");
    EXPECT_TRUE(eventually([&] { return storedCounts(settings)[0] == 2; }, 1s)) << readFile(settings);
    program.pressKey("r");
    EXPECT_TRUE(eventually([&] {
        const auto counts = storedCounts(settings);
        int total = 0;
        for (int c : counts) {
            if (c != 0 && c != 1) return false;
            total += c;
        }
        return total <= 13 && counts != std::array<int, 14>{};
    }, 1s)) << readFile(settings);
    program.pressKey("Return");
    EXPECT_TRUE(eventually([&] { return !isShown(program, fishDialogTitle); }, 2s));

    // The help link opens our own page.
    program.click(helpLink.x(), helpLink.y());
    const auto opened = browser.argumentsOf("xdg-open");
    ASSERT_TRUE(opened);
    const std::string page = std::filesystem::path(marluneBinary()).parent_path() / "help/index.html";
    EXPECT_EQ(*opened, "file://" + page + "\n");
    EXPECT_TRUE(fileExists(page));

    // Exit ends it with status 0.
    program.click(exitButton.x(), exitButton.y());
    const auto status = marlune.wait(5s);
    ASSERT_TRUE(status) << "Exit did not end the program";
    EXPECT_EQ(*status, 0);
}

// A narrow screen clips the strip at its right edge; nothing moves.
// On screens narrower than the strip its right end is cut off; the Fish
// Settings window fits a 1024 x 768 screen, and on a 640 x 480 one, lower
// than the window, its buttons at the bottom stay on the screen.
TEST(ToolbarProgram, OnSmallScreensTheStripIsClippedAndTheDialogsButtonsShow) {
    for (const QSize screen : {QSize(1024, 768), QSize(640, 480)}) {
        SCOPED_TRACE(std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
        ProgramUnderTest program(screen.width(), screen.height());
        Subprocess& marlune = program.launch();
        const auto strip = program.waitForWindow("^Marlune Aquarium$");
        ASSERT_TRUE(strip) << program.errorOutput();
        const ProgramUnderTest::Geometry g = program.geometryOf(*strip);
        EXPECT_EQ((std::array{g.x, g.y, g.width, g.height}), (std::array{0, 0, 2016, 64}));

        program.click(addFishButton.x(), addFishButton.y());
        const auto dialog = program.waitForWindow(fishDialogTitle, 5s);
        ASSERT_TRUE(dialog);
        const ProgramUnderTest::Geometry d = program.geometryOf(*dialog);
        const QRect onScreen(QPoint(0, 0), screen);
        if (screen.height() >= d.height) {
            EXPECT_TRUE(onScreen.contains(QRect(d.x, d.y, d.width, d.height)));
        } else {
            // Its whole bottom row, where the buttons are, lies on the screen.
            EXPECT_EQ(d.y + d.height, screen.height());
            EXPECT_GE(d.x, 0);
            EXPECT_LE(d.x + d.width, screen.width());
        }
        ASSERT_TRUE(hasKeyboard(program, *dialog));
        program.pressKey("Escape");  // Cancel
        EXPECT_TRUE(eventually([&] { return !isShown(program, fishDialogTitle); }, 5s));
        EXPECT_TRUE(keepsRunning(marlune, 500ms));
    }
}

// With the picture behind the tank switched off, the tank is black: what
// swims or sinks in it shows as anything but black.
TEST(ToolbarProgram, TheTankAndTheClicksFollowTheToolbar) {
    ProgramUnderTest program(1920, 1080);
    ::mkdir(program.settingsDirectory().c_str(), 0700);
    const std::string settings = program.settingsDirectory() + "MarlunSet.ini";
    std::string file = "[Aquarium Settings]\nBACKGROUND=1\n[Fish Number]\n";
    for (int i = 0; i < 14; ++i) file += "Fish" + std::to_string(i) + "=0\n";
    writeFile(settings, file);
    Subprocess& marlune = program.launch();
    ASSERT_TRUE(program.waitForWindow("^Marlune Aquarium$")) << program.errorOutput();
    // The frame covers the screen a moment after the strip shows.
    ASSERT_TRUE(eventually([&] { return !drawsSomething(program.screenshot()); }, 5s))
        << "the empty tank is not black";

    // R fills the tank behind the dialog, C empties it again.
    program.click(addFishButton.x(), addFishButton.y());
    const auto dialog = program.waitForWindow(fishDialogTitle, 5s);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(hasKeyboard(program, *dialog));
    const ProgramUnderTest::Geometry d = program.geometryOf(*dialog);
    const QRect dialogArea(d.x, d.y, d.width, d.height);
    for (int attempt = 0; attempt < 3 && total(storedCounts(settings)) == 0; ++attempt) {
        program.pressKey("r");  // 14 zeros come once in 16384 draws
        eventually([&] { return total(storedCounts(settings)) > 0; }, 1s);
    }
    ASSERT_GT(total(storedCounts(settings)), 0);
    EXPECT_TRUE(eventually([&] { return drawsSomething(program.screenshot(), dialogArea); }, 3s))
        << "no fish came";
    program.pressKey("c");
    EXPECT_TRUE(eventually([&] { return !drawsSomething(program.screenshot(), dialogArea); }, 1500ms))
        << "the fish stayed";
    program.pressKey("Return");
    ASSERT_TRUE(eventually([&] { return !isShown(program, fishDialogTitle); }, 2s));

    // Touch and zoom clicks drop no food; a click in Feed mode does.
    for (const QPoint button : {touchButton, zoomInButton, zoomOutButton}) {
        program.click(button.x(), button.y());
        std::this_thread::sleep_for(100ms);
        program.click(900, 300);
        std::this_thread::sleep_for(600ms);
        EXPECT_FALSE(drawsSomething(program.screenshot())) << "a flake in mode at " << button.x();
    }
    program.click(feedButton.x(), feedButton.y());
    std::this_thread::sleep_for(100ms);
    program.click(900, 300);
    EXPECT_TRUE(eventually([&] { return drawsSomething(program.screenshot()); }, 2s))
        << "no flake in Feed mode";
    EXPECT_TRUE(keepsRunning(marlune, 100ms));
}
