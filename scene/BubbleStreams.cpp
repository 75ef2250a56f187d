#include "scene/BubbleStreams.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.2831853f;

// A value from lo to hi in 1/1000 steps.
float uniform(platform::RandomSource& random, float lo, float hi) {
    return lo + (hi - lo) * float(random.draw() % 1001) / 1000.0f;
}

}  // namespace

void BubbleStreams::reset(int count, const Area& area, platform::RandomSource& random) {
    area_ = area;
    count_ = std::clamp(count, 0, kMaxBubbles);
    // Springs spread over the width, each in its own share of it, so the
    // streams never bunch into one.
    const float share = (area.right - area.left) / kStreams;
    for (int s = 0; s < kStreams; ++s)
        springs_[std::size_t(s)] = area.left + share * (float(s) + uniform(random, 0.2f, 0.8f));
    for (int i = 0; i < count_; ++i)
        spawn(bubbles_[std::size_t(i)], i, uniform(random, area.reef, area.top), random);
}

void BubbleStreams::step(platform::RandomSource& random) {
    for (int i = 0; i < count_; ++i) {
        Bubble& b = bubbles_[std::size_t(i)];
        b.y += b.speed;
        b.phase += b.phaseStep;
        if (b.phase > kTwoPi) b.phase -= kTwoPi;
        if (b.y - shownRadius(b) > area_.top) spawn(b, i, area_.reef, random);
    }
}

// Bubble i belongs to stream i % kStreams; it leaves the spring a little to
// either side, so a stream is a loose string rather than a line.
void BubbleStreams::spawn(Bubble& b, int index, float y, platform::RandomSource& random) const {
    b.x = springs_[std::size_t(index % kStreams)] + uniform(random, -0.8f, 0.8f);
    b.y = y;
    b.radius = uniform(random, 0.22f, 0.5f);
    // Large bubbles rise faster than small ones.
    b.speed = 0.08f + b.radius * uniform(random, 0.25f, 0.45f);
    b.wobble = uniform(random, 0.15f, 0.6f);
    b.phase = uniform(random, 0, kTwoPi);
    b.phaseStep = uniform(random, 0.05f, 0.12f);
}

float BubbleStreams::shownX(const Bubble& b) const { return b.x + b.wobble * std::sin(b.phase); }

float BubbleStreams::shownRadius(const Bubble& b) const {
    const float height = area_.top - area_.reef;
    const float risen = height > 0 ? std::clamp((b.y - area_.reef) / height, 0.0f, 1.0f) : 0;
    return b.radius * (1 + kGrowth * risen);
}
