#pragma once

#include <chrono>
#include <cstdint>
#include <sys/resource.h>
#include <vector>

// A developer's meter for frame benchmarks. With MARLUNE_FRAME_LIMIT=N in
// the environment the program skips MARLUNE_FRAME_WARMUP frames (default
// 50), then measures N frames, prints one line on stderr and asks to end.
// Besides the totals it reports how long each tick's work took and how far
// apart the ticks came, which tells slow frames from late timers.
// Without the variable it does nothing.
class FrameMeter {
public:
    FrameMeter();

    bool enabled() const { return limit_ > 0; }
    // The tick begins its work.
    void tickStarted();
    // Count a finished frame; true when the measured run is complete.
    bool frameDone();
    // Whether the user's pictures are still loading, once a tick: the first
    // tick that finds them done prints how long they took from the view's
    // start.
    void picturesLoading(bool loading);
    // A frame reached the screen. With MARLUNE_LAUNCHED_AT (the launcher's
    // CLOCK_MONOTONIC time in nanoseconds when it started the program) in
    // the environment, the first one prints how long start-up took.
    void swapped();

private:
    using Clock = std::chrono::steady_clock;
    void report(double wallMs, double cpuMs);

    std::int64_t limit_ = 0;
    std::int64_t warmup_ = 50;
    std::int64_t frames_ = 0;
    Clock::time_point created_ = Clock::now();
    bool picturesSeenLoading_ = false;
    bool swapped_ = false;
    Clock::time_point startWall_{};
    Clock::time_point tickStart_{};
    Clock::time_point previousTickStart_{};
    rusage startUsage_{};
    std::vector<float> workMs_;      // per measured frame
    std::vector<float> intervalMs_;  // from the previous tick's start
};
