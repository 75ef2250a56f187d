/*
 * Runs the program as a screen saver on a test display and checks it from outside, through
 * xwininfo output, screenshots and the files left in the program's directories. The parameterised
 * test launches it into a HostWindow in each of four ways of naming that window. It waits until
 * exactly one mapped child appears and is lit, then resizes the host and sends SIGTERM. Further
 * tests cover drawing over the root, a window id that names no window, and the --fps figure. The
 * helpers above the tests poll (waitUntil), parse window lists (childrenOf) and measure pixels
 * (litShare, fpsPixels).
 */
#include "HostWindow.h"
#include "ProgramUnderTest.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The ids xwininfo lists under "N children:" for a window, of the mapped
// ones only: Qt keeps unmapped helper windows of its own on the root.
std::vector<std::string> childrenOf(ProgramUnderTest& program, const std::string& window) {
    std::vector<std::string> ids;
    // The word "root" stands for the root window and switches xwininfo to -root; any other value
    // is passed with -id.
    const auto info = window == "root" ? program.xtool({"xwininfo", "-root", "-children"})
                                       : program.xtool({"xwininfo", "-children", "-id", window});
    // An empty optional from xtool gives an empty list rather than an error.
    if (!info) return ids;
    std::istringstream lines(*info);
    bool inList = false;
    for (std::string line; std::getline(lines, line);) {
        // The header is the line with "child" and a colon, e.g. "   2 children:" or "   1 child:".
        // The "Root window id:" and "Parent window id:" lines are ruled out. From the header on,
        // every line whose first field starts with 0x is taken as an id.
        if (line.find("child") != std::string::npos && line.find(':') != std::string::npos &&
            line.find("Parent") == std::string::npos && line.find("Root") == std::string::npos) {
            inList = true;
            continue;
        }
        std::istringstream fields(line);
        std::string id;
        // rfind at position 0 is a prefix test: it matches "0x" only at the start of the first
        // field, so lines such as the blank one after the list add nothing.
        if (inList && fields >> id && id.rfind("0x", 0) == 0) ids.push_back(id);
    }
    std::vector<std::string> mapped;
    for (const auto& id : ids) {
        const auto state = program.xtool({"xwininfo", "-id", id});
        if (state && state->find("IsViewable") != std::string::npos) mapped.push_back(id);
    }
    return mapped;
}

// Polls `done` every 100 ms until it holds or the timeout passes, then checks once more after the
// deadline. A condition that becomes true during the last sleep still counts, and a zero timeout
// still makes one check.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return done();
}

// The share of pixels in `area` that are not black (sampled every 4th).
double litShare(const QImage& shot, QRect area) {
    // Sampling every fourth column and row: a 640 x 400 area gives 160 x 100 = 16000 samples. A
    // pixel counts as lit when its three channels sum past 30, so near-black stays dark. An empty
    // area gives 0.
    int lit = 0, all = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4)
        for (int x = area.left(); x <= area.right(); x += 4) {
            const QRgb p = shot.pixel(x, y);
            ++all;
            if (qRed(p) + qGreen(p) + qBlue(p) > 30) ++lit;
        }
    return all ? double(lit) / all : 0;
}

// Every file under `dir`, as paths relative to it.
std::vector<std::string> filesUnder(const std::string& dir, const std::string& prefix = "") {
    std::vector<std::string> found;
    // A directory that cannot be opened, including one that does not exist, lists nothing, so a
    // missing settings directory and an empty one both give an empty result.
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return found;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        // lstat does not follow links, so a link to a directory is listed as a file and never
        // walked. Entries that cannot be stat'ed are skipped.
        if (::lstat((dir + "/" + name).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            // Recursion carries the path so far in `prefix`, e.g. "a/b.ini". Empty directories add
            // no entry, so only files count.
            for (auto& inner : filesUnder(dir + "/" + name, prefix + name + "/"))
                found.push_back(inner);
        } else {
            found.push_back(prefix + name);
        }
    }
    ::closedir(listing);
    return found;
}

// Each name is followed by a space, so an empty list gives "" and a failing EXPECT_EQ prints the
// names found.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& n : names) text += n + " ";
    return text;
}

// How the daemon names the window: on the command line as XScreenSaver
// does, in two spellings, or in its variable, alone or with -root.
struct HostPassing {
    // The case name, printed by PrintTo and used as the test's name.
    const char* name;
    // Both build their part from the host's id; a case that does not use one returns an empty
    // vector.
    std::vector<std::string> (*arguments)(const std::string& id);
    std::vector<std::string> (*environment)(const std::string& id);
};

void PrintTo(const HostPassing& c, std::ostream* os) { *os << c.name; }

class SaverIntoAWindow : public ::testing::TestWithParam<HostPassing> {};

TEST_P(SaverIntoAWindow, FillsItFollowsItsSizeAndLeavesNothingOnSigterm) {
    const HostPassing& c = GetParam();
    ProgramUnderTest program(1024, 768);
    const QRect area(100, 80, 640, 400);
    HostWindow host(program.display(), area);
    ASSERT_TRUE(host.made());
    // Mapped top-level windows before the launch, so any window the program adds beside the host
    // shows up as a difference below.
    const std::vector<std::string> topLevelsBefore = childrenOf(program, "root");

    Subprocess& marlune = program.launch(c.environment(host.id()), c.arguments(host.id()));
    // One child of the host's size, and the tank drawn in it.
    std::vector<std::string> children;
    // `children` is assigned inside the poll, so once it holds, children[0] is the one child seen
    // last.
    ASSERT_TRUE(
        waitUntil([&] { return (children = childrenOf(program, host.id())).size() == 1; }, 15s))
        << program.errorOutput();
    // More than half of the sampled pixels in the host's area must be lit before the geometry is
    // checked.
    EXPECT_TRUE(waitUntil([&] { return litShare(program.screenshot(), area) > 0.5; }, 10s));
    const auto inside = program.geometryOf(children[0]);
    EXPECT_EQ(inside.x, area.x());
    EXPECT_EQ(inside.y, area.y());
    EXPECT_EQ(inside.width, area.width());
    EXPECT_EQ(inside.height, area.height());
    // No window of its own beside the host: no frame, no toolbar, no dialog.
    EXPECT_EQ(childrenOf(program, "root"), topLevelsBefore);

    // The host grows from 640 x 400 to 800 x 500, and the child must follow within 5 s.
    host.resize(800, 500);
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto g = program.geometryOf(children[0]);
            return g.width == 800 && g.height == 500;
        },
        5s));

    // The clock starts before the signal, so the time covers the program's whole exit.
    const auto asked = std::chrono::steady_clock::now();
    marlune.kill(SIGTERM);
    const auto status = marlune.wait(2s);
    ASSERT_TRUE(status) << "still running 2 s after SIGTERM";
    EXPECT_EQ(*status, 0);
    // The promise is 100 ms; a loaded test machine gets some slack.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 1s);
    // After exit the host has no mapped child left.
    EXPECT_TRUE(childrenOf(program, host.id()).empty());
    // Nothing written: no settings directory, no unpacked artwork, no lock.
    EXPECT_EQ(joined(filesUnder(program.configHome())), "");
    EXPECT_EQ(joined(filesUnder(program.tempDirectory())), "");
}

// Four passings: -window-id with the id as given, --window-id in decimal, XSCREENSAVER_WINDOW
// alone, and -root with the variable set. For each, the same assertions require the host window,
// not the root, to be filled.
INSTANTIATE_TEST_SUITE_P(
    Passings, SaverIntoAWindow,
    ::testing::Values(
        HostPassing{"WindowIdOneDash",
                    [](const std::string& id) {
                        return std::vector<std::string>{"-window-id", id};
                    },
                    [](const std::string&) { return std::vector<std::string>{}; }},
        HostPassing{"WindowIdTwoDashesInDecimal",
                    [](const std::string& id) {
                        // std::stoul with base 16 accepts a leading 0x, so an id such as
                        // "0x1a00003" is passed as "27262979".
                        return std::vector<std::string>{
                            "--window-id", std::to_string(std::stoul(id, nullptr, 16))};
                    },
                    [](const std::string&) { return std::vector<std::string>{}; }},
        HostPassing{"VariableAlone", [](const std::string&) { return std::vector<std::string>{}; },
                    [](const std::string& id) {
                        return std::vector<std::string>{"XSCREENSAVER_WINDOW=" + id};
                    }},
        HostPassing{"RootWithTheVariable",
                    [](const std::string&) { return std::vector<std::string>{"-root"}; },
                    [](const std::string& id) {
                        return std::vector<std::string>{"XSCREENSAVER_WINDOW=" + id};
                    }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Saver, RootDrawsTheTankOverTheWholeRoot) {
    ProgramUnderTest program(800, 600);
    // The fresh root must be nearly black first (under 5% lit), so the lit share afterwards comes
    // from the program.
    ASSERT_LT(litShare(program.screenshot(), QRect(0, 0, 800, 600)), 0.05);
    Subprocess& marlune = program.launch({}, {"--root"});
    EXPECT_TRUE(
        waitUntil([&] { return litShare(program.screenshot(), QRect(0, 0, 800, 600)) > 0.5; }, 15s))
        << program.errorOutput();
    // One window of the root's size: the tank, with nothing else beside it.
    const auto children = childrenOf(program, "root");
    // Exactly one mapped top-level window; on failure the ids found are printed.
    ASSERT_EQ(children.size(), 1u) << joined(children);
    const auto g = program.geometryOf(children[0]);
    EXPECT_EQ(g.width, 800);
    EXPECT_EQ(g.height, 600);

    marlune.kill(SIGTERM);
    const auto status = marlune.wait(2s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(joined(filesUnder(program.configHome())), "");
    EXPECT_EQ(joined(filesUnder(program.tempDirectory())), "");
}

TEST(Saver, AWindowThatDoesNotExistEndsItWithAMessage) {
    ProgramUnderTest program(640, 480);
    // The id given names no window on this display; the program must end with status 1 and name
    // that id in its error output.
    Subprocess& marlune = program.launch({}, {"-window-id", "0x3fffff0"});
    const auto status = marlune.wait(10s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1);
    EXPECT_NE(program.errorOutput().find("0x3fffff0"), std::string::npos) << program.errorOutput();
}

// Yellow of the --fps figure in the bottom-left corner of the host.
int fpsPixels(const QImage& shot, QRect area) {
    int count = 0;
    // Scans every pixel of the bottom 41 rows and the leftmost 150 columns of the area, 6150 in
    // all. It counts yellow: red and green above 235, blue strictly between 50 and 110.
    for (int y = area.bottom() - 40; y <= area.bottom(); ++y)
        for (int x = area.left(); x < area.left() + 150; ++x) {
            const QRgb p = shot.pixel(x, y);
            if (qRed(p) > 235 && qGreen(p) > 235 && qBlue(p) > 50 && qBlue(p) < 110) ++count;
        }
    return count;
}

TEST(Saver, FpsShowsTheFrameRateInTheCorner) {
    const QRect area(0, 0, 640, 400);
    // Indexed by the bool: counts[0] without --fps, counts[1] with it. Each run gets its own
    // display and host.
    int counts[2] = {};
    for (const bool fps : {false, true}) {
        ProgramUnderTest program(800, 600);
        HostWindow host(program.display(), area);
        ASSERT_TRUE(host.made());
        std::vector<std::string> arguments = {"-window-id", host.id()};
        if (fps) arguments.push_back("--fps");
        program.launch({}, arguments);
        ASSERT_TRUE(waitUntil([&] { return litShare(program.screenshot(), area) > 0.5; }, 15s));
        std::this_thread::sleep_for(1500ms);  // a figure other than the first 0.0
        counts[fps] = fpsPixels(program.screenshot(), area);
    }
    // A run without --fps must show almost none of that yellow, and one with it clearly more.
    EXPECT_LT(counts[0], 10);
    EXPECT_GT(counts[1], 60);
}

}  // namespace
