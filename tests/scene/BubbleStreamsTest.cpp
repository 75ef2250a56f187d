#include "scene/BubbleStreams.h"
#include "scene/ScreenGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

const BubbleStreams::Area kArea{-50, 50, -15, 30, -104};

// A fresh set of streams on the heap: the pool is large.
std::unique_ptr<BubbleStreams> streams(int count, platform::RandomSource& random) {
    auto s = std::make_unique<BubbleStreams>();
    s->reset(count, kArea, random);
    return s;
}

}  // namespace

TEST(BubbleStreams, CountIsTheSettingHeldToItsRange) {
    const std::pair<int, int> cases[] = {{0, 0},       {1, 1},  {100, 100},        {1000, 1000},
                                         {1001, 1000}, {-5, 0}, {2147483647, 1000}};
    for (const auto& [setting, expected] : cases) {
        auto random = platform::RandomSource::seeded(7);
        const auto s = streams(setting, random);
        EXPECT_EQ(s->count(), expected) << setting;
        EXPECT_EQ(int(s->bubbles().size()), expected) << setting;
        s->step(random);  // none of them beyond the count is touched
        EXPECT_EQ(s->count(), expected) << setting;
    }
}

TEST(BubbleStreams, EveryBubbleStaysInItsAreaForThousandsOfFrames) {
    auto random = platform::RandomSource::seeded(11);
    const auto s = streams(1000, random);
    float largest = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        for (const BubbleStreams::Bubble& b : s->bubbles()) {
            const float r = s->shownRadius(b);
            ASSERT_GE(b.y, kArea.reef) << frame;
            ASSERT_LE(b.y - r, kArea.top) << frame;
            const float x = s->shownX(b);
            ASSERT_GE(x, kArea.left - 2) << frame;
            ASSERT_LE(x, kArea.right + 2) << frame;
            ASSERT_GT(r, 0);
            // At most half again as large as at the reef.
            ASSERT_LE(r, b.radius * (1 + BubbleStreams::kGrowth) + 1e-5f);
            largest = std::max(largest, r);
        }
        s->step(random);
    }
    EXPECT_LT(largest, 1.0f);  // small bubbles: under 15 pixels across at 1080 lines
}

TEST(BubbleStreams, BubblesRiseGrowAndStartAgainAtTheReefPastTheTop) {
    auto random = platform::RandomSource::seeded(5);
    const auto s = streams(50, random);
    std::vector<BubbleStreams::Bubble> before(s->bubbles().begin(), s->bubbles().end());
    int restarted = 0;
    for (int frame = 0; frame < 2000; ++frame) {
        s->step(random);
        for (std::size_t i = 0; i < before.size(); ++i) {
            const BubbleStreams::Bubble& now = s->bubbles()[i];
            if (now.y < before[i].y) {
                // Gone past the top, back at the reef at its stream's spring.
                ++restarted;
                EXPECT_GT(before[i].y + before[i].speed - s->shownRadius(before[i]),
                          kArea.top - 1e-3f);
                EXPECT_FLOAT_EQ(now.y, kArea.reef);
                EXPECT_NEAR(now.x, s->springX(int(i) % BubbleStreams::kStreams), 0.81f);
            } else {
                EXPECT_FLOAT_EQ(now.y, before[i].y + before[i].speed);
                EXPECT_GE(s->shownRadius(now), s->shownRadius(before[i]));
            }
        }
        before.assign(s->bubbles().begin(), s->bubbles().end());
    }
    // Bubbles take some 150 to 350 frames to rise: each comes round several times.
    EXPECT_GT(restarted, 150);
}

TEST(BubbleStreams, RiseInAFewSeparateStreamsAndWobble) {
    auto random = platform::RandomSource::seeded(3);
    const auto s = streams(100, random);
    std::set<int> springs;
    for (int k = 0; k < BubbleStreams::kStreams; ++k)
        springs.insert(int(std::lround(s->springX(k))));
    EXPECT_EQ(int(springs.size()), BubbleStreams::kStreams);
    for (int k = 1; k < BubbleStreams::kStreams; ++k)
        EXPECT_GT(s->springX(k) - s->springX(k - 1), 100.0f / BubbleStreams::kStreams * 0.35f);
    // The same bubble shows at different x as its wobble turns.
    const BubbleStreams::Bubble first = s->bubbles()[0];
    float minX = s->shownX(first), maxX = minX;
    for (int frame = 0; frame < 100; ++frame) {
        s->step(random);
        minX = std::min(minX, s->shownX(s->bubbles()[0]));
        maxX = std::max(maxX, s->shownX(s->bubbles()[0]));
    }
    EXPECT_GT(maxX - minX, 0.2f);
}

TEST(BubbleStreams, TheSameRandomNumbersGiveTheSameBubbles) {
    auto a = platform::RandomSource::seeded(42), b = platform::RandomSource::seeded(42);
    auto c = platform::RandomSource::seeded(43);
    const auto first = streams(300, a), second = streams(300, b), other = streams(300, c);
    for (int frame = 0; frame < 600; ++frame) {
        first->step(a);
        second->step(b);
        other->step(c);
    }
    bool anyDifferent = false;
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(first->shownX(first->bubbles()[i]), second->shownX(second->bubbles()[i]));
        EXPECT_EQ(first->bubbles()[i].y, second->bubbles()[i].y);
        anyDifferent |= first->bubbles()[i].y != other->bubbles()[i].y;
    }
    EXPECT_TRUE(anyDifferent);
    // Replayed numbers, too: the count of draws is part of the behaviour.
    auto replay = platform::RandomSource::replaying({0, 500, 1000});
    const auto replayed = streams(3, replay);
    EXPECT_EQ(replay.drawn(), std::size_t(BubbleStreams::kStreams + 3 * 7));
}

TEST(BubbleStreams, TheAreaSpansTheScreenFromTheReefToTheTopEdge) {
    // At 1920 x 1080 the plane z = -104 is 94 units from the eye: 37.6 units
    // from the middle to the top edge.
    const BubbleStreams::Area wide = screen_geometry::bubbleArea(1920, 1080);
    EXPECT_NEAR(wide.top, 37.6f, 1e-4f);
    EXPECT_LT(wide.reef, 0);
    EXPECT_NEAR(wide.right, 0.8f * 37.6f * 16 / 9, 1e-3f);
    EXPECT_FLOAT_EQ(wide.left, -wide.right);
    EXPECT_GT(wide.z, -110);     // in front of the picture
    EXPECT_LT(wide.z, -98 - 3);  // behind the deepest fish
    const BubbleStreams::Area tall = screen_geometry::bubbleArea(600, 800);
    EXPECT_NEAR(tall.top, 37.6f * 800 / 600, 1e-3f);
    EXPECT_NEAR(tall.right, 0.8f * 37.6f, 1e-3f);
}
