#include "ProgramUnderTest.h"

#include <gtest/gtest.h>

#include <QImage>

#include <thread>

using namespace std::chrono_literals;

namespace {

// Pixels of exactly the flakes' straw colour (they are drawn unlit) in a
// box of the screen.
int strawPixels(const QImage& shot, QRect box) {
    int count = 0;
    box &= shot.rect();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) count += shot.pixel(x, y) == qRgb(243, 225, 159);
    return count;
}

// A new user starts the aquarium, which opens in Feed mode, and clicks in
// the water: a flake appears just below the click and sinks.
TEST(FeedingProgram, AClickDropsAFlakeThatSinks) {
    ProgramUnderTest program(1024, 768);
    Subprocess& marlune = program.launch();
    ASSERT_TRUE(program.waitForWindow("^MarluneScr$")) << program.errorOutput();
    std::this_thread::sleep_for(2s);
    const QPoint click(600, 420);
    const QRect below(click.x() - 60, click.y() - 10, 120, 200);
    ASSERT_EQ(strawPixels(program.screenshot(), below), 0);

    program.click(click.x(), click.y());
    int found = 0, top = -1;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (found < 10 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(200ms);
        const QImage shot = program.screenshot();
        found = strawPixels(shot, below);
        for (int y = below.top(); y <= below.bottom() && top < 0 && found >= 10; ++y)
            if (strawPixels(shot, QRect(below.left(), y, below.width(), 1))) top = y;
    }
    ASSERT_GE(found, 10) << "no flake under the click";

    // A second later it is lower, if no fish has eaten it meanwhile.
    std::this_thread::sleep_for(1500ms);
    const QImage later = program.screenshot();
    int laterTop = -1;
    for (int y = below.top(); y <= below.bottom() && laterTop < 0; ++y)
        if (strawPixels(later, QRect(below.left(), y, below.width(), 1))) laterTop = y;
    if (laterTop >= 0) {
        EXPECT_GT(laterTop, top);
    }

    program.pressKey("Escape");
    EXPECT_TRUE(marlune.wait(5s));
}

}  // namespace
