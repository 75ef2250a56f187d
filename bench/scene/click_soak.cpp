// Click soak: the real program under a private X server, fourteen fish, a
// click every 0.2 s while the mode goes round Feed, Touch, ZoomIn and
// ZoomOut (five seconds each, chosen on the toolbar). Prints the program's
// resident memory every ten seconds, then how much it grew after the
// warm-up (the first minute, or a fifth of a shorter run). Picking must not
// leave memory behind: the growth should stay within a few MB.
//
//   click_soak [seconds [program]]     (default 600 s, the built marlune)

#include "ProcessStats.h"
#include "ProgramUnderTest.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// The toolbar's mode buttons, at the strip's place in the top-left corner.
struct ModeButton {
    const char* mode;
    int x, y;
};
constexpr ModeButton kModes[] = {
    {"Feed", 68, 32}, {"Touch", 180, 32}, {"ZoomIn", 292, 32}, {"ZoomOut", 424, 32}};

constexpr auto kClickEvery = 200ms;
constexpr auto kModeEvery = 5s;
constexpr auto kSampleEvery = 10s;

// A click as a hand makes one: the button held for 50 ms, over a frame.
void click(ProgramUnderTest& program, int x, int y) {
    program.xdotool({"mousemove", std::to_string(x), std::to_string(y), "mousedown", "1", "sleep", "0.05",
                     "mouseup", "1"});
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
    const auto duration = std::chrono::seconds(seconds);
    const auto warmUp = std::min<Clock::duration>(60s, duration / 5);

    ProgramUnderTest program(kWidth, kHeight);
    if (argc > 2) program.useBinary(argv[2]);
    ::mkdir(program.settingsDirectory().c_str(), 0700);
    std::string fish = "[Fish Number]\n";
    for (int i = 0; i < 14; ++i) fish += "Fish" + std::to_string(i) + "=1\n";
    writeFile(program.settingsDirectory() + "MarlunSet.ini", fish);

    Subprocess& marlune = program.launch();
    if (!program.waitForWindow("^MarluneScr$") || !program.waitForWindow("^Marlune Aquarium$")) {
        std::fprintf(stderr, "the program did not show its windows:\n%s", program.errorOutput().c_str());
        return 1;
    }
    std::this_thread::sleep_for(2s);

    std::mt19937 rng(1);
    std::uniform_int_distribution<int> across(40, kWidth - 40), down(120, kHeight - 40);
    const auto start = Clock::now();
    auto nextClick = start, nextSample = start;
    int clicks = 0, mode = -1;
    double warmedMb = 0, peakMb = 0, lastMb = 0;
    std::printf("%8s %10s %8s\n", "seconds", "rss MB", "clicks");
    while (Clock::now() - start < duration) {
        if (!marlune.running()) {
            std::fprintf(stderr, "the program ended:\n%s", program.errorOutput().c_str());
            return 1;
        }
        const auto now = Clock::now();
        if (now >= nextSample) {
            lastMb = residentMb(marlune.pid());
            if (now - start >= warmUp && warmedMb == 0) warmedMb = lastMb;
            if (warmedMb > 0) peakMb = std::max(peakMb, lastMb);
            const double elapsed = std::chrono::duration<double>(now - start).count();
            std::printf("%8.0f %10.1f %8d\n", elapsed, lastMb, clicks);
            std::fflush(stdout);
            nextSample += kSampleEvery;
        }
        const int due = int((now - start) / kModeEvery) % 4;
        if (due != mode) {
            mode = due;
            click(program, kModes[mode].x, kModes[mode].y);
        } else {
            click(program, across(rng), down(rng));
            ++clicks;
        }
        // A late click puts the next ones off rather than bunching them.
        nextClick = std::max(nextClick + kClickEvery, Clock::now());
        std::this_thread::sleep_until(nextClick);
    }
    lastMb = residentMb(marlune.pid());
    peakMb = std::max(peakMb, lastMb);
    program.pressKey("Escape");
    marlune.wait(5s);

    std::printf("%d clicks in %d s; resident %.1f MB after the warm-up, %.1f MB at the end, %.1f MB at most: "
                "%+.1f MB\n",
                clicks, seconds, warmedMb, lastMb, peakMb, lastMb - warmedMb);
    return 0;
}
