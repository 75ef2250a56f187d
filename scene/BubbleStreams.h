#pragma once

#include "platform/RandomSource.h"

#include <array>
#include <span>

// Small bubbles rising from the reef in a few streams: each leaves its
// stream's spring at the reef, rises at its own pace, wobbles from side to
// side, grows a little on the way up and, past the top, starts again at
// the reef. Scene units; no drawing here.
class BubbleStreams {
public:
    static constexpr int kMaxBubbles = 1000;  // the settings' largest count
    static constexpr int kStreams = 5;
    // How much larger a bubble is at the top than at the reef.
    static constexpr float kGrowth = 0.5f;

    // Where bubbles live: they rise from `reef` to `top` in the plane z,
    // with springs between `left` and `right`.
    struct Area {
        float left = -60, right = 60, reef = -20, top = 37, z = -104;
    };

    struct Bubble {
        float x = 0, y = 0;  // y rises; x is the wobble's middle
        float radius = 0;    // at the reef
        float speed = 0;     // units a frame
        float wobble = 0;    // sideways swing, units
        float phase = 0;     // of the wobble, radians
        float phaseStep = 0;
    };

    // `count` bubbles (held to 0..kMaxBubbles) spread over the whole height,
    // so the first frame already shows full streams.
    void reset(int count, const Area& area, platform::RandomSource& random);

    // One frame: every bubble rises and wobbles; those past the top start
    // again at the reef.
    void step(platform::RandomSource& random);

    int count() const { return count_; }
    const Area& area() const { return area_; }
    std::span<const Bubble> bubbles() const { return {bubbles_.data(), std::size_t(count_)}; }
    float springX(int stream) const { return springs_[std::size_t(stream)]; }

    // Where a bubble shows this frame: its wobbled x and its grown radius.
    float shownX(const Bubble& b) const;
    float shownRadius(const Bubble& b) const;

private:
    void spawn(Bubble& b, int index, float y, platform::RandomSource& random) const;

    std::array<Bubble, kMaxBubbles> bubbles_{};
    std::array<float, kStreams> springs_{};
    Area area_{};
    int count_ = 0;
};
