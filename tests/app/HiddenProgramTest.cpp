#include "HostWindow.h"
#include "ProcessStats.h"
#include "ProgramUnderTest.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

double cpuMsOver(pid_t pid, std::chrono::milliseconds time) {
    const double start = processCpuMs(pid);
    std::this_thread::sleep_for(time);
    return processCpuMs(pid) - start;
}

// Pixels that differ between two pictures of the same area, sampled.
int changed(const QImage& a, const QImage& b, QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4)
        for (int x = area.left(); x <= area.right(); x += 4)
            if (a.pixel(x, y) != b.pixel(x, y)) ++count;
    return count;
}

// How the view is taken out of sight: by another window over all of it,
// or by its frame leaving the screen (what minimising does).
struct Hiding {
    const char* name;
    std::function<std::shared_ptr<void>(ProgramUnderTest&, const std::string& frame)> hide;
};

void PrintTo(const Hiding& c, std::ostream* os) { *os << c.name; }

class OutOfSight : public ::testing::TestWithParam<Hiding> {};

// Drawing a frame costs several milliseconds of CPU (llvmpipe); 3 s out of
// sight may cost a few slow ticks of timer and sound, nowhere near 150 frames.
TEST_P(OutOfSight, NeitherDrawsNorStepsAndGoesOnWhenSeenAgain) {
    ProgramUnderTest program(800, 600);
    Subprocess& marlune = program.launch();
    const auto frame = program.waitForWindow("^MarluneScr$");
    ASSERT_TRUE(frame) << program.errorOutput();
    std::this_thread::sleep_for(1500ms);
    const double shownMs = cpuMsOver(marlune.pid(), 3s);

    auto hidden = GetParam().hide(program, *frame);
    std::this_thread::sleep_for(500ms);
    const double hiddenMs = cpuMsOver(marlune.pid(), 3s);
    EXPECT_LT(hiddenMs, 90) << "shown: " << shownMs << " ms";
    EXPECT_GT(shownMs, 4 * hiddenMs);

    hidden.reset();
    std::this_thread::sleep_for(700ms);
    const QRect tank(100, 100, 600, 400);
    const QImage first = program.screenshot();
    std::this_thread::sleep_for(500ms);
    EXPECT_GT(changed(first, program.screenshot(), tank), 20) << "the tank stands still";
    EXPECT_GT(cpuMsOver(marlune.pid(), 1s), 2 * hiddenMs / 3);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OutOfSight,
    ::testing::Values(Hiding{"Covered",
                             [](ProgramUnderTest& program, const std::string&) {
                                 return std::shared_ptr<void>(std::make_shared<HostWindow>(
                                     program.display(), QRect(0, 0, 800, 600)));
                             }},
                      Hiding{"Unmapped",
                             [](ProgramUnderTest& program, const std::string& frame) {
                                 program.xdotool({"windowunmap", "--sync", frame});
                                 return std::shared_ptr<void>(nullptr, [&program, frame](void*) {
                                     program.xdotool({"windowmap", "--sync", frame});
                                 });
                             }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
