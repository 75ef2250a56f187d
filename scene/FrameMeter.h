#pragma once

#include <chrono>
#include <cstdint>
#include <sys/resource.h>

// A developer's meter for frame benchmarks. With MARLUNE_FRAME_LIMIT=N in
// the environment the program skips MARLUNE_FRAME_WARMUP frames (default
// 50), then measures N frames, prints one line on stderr and asks to end.
// Without the variable it does nothing.
class FrameMeter {
public:
    FrameMeter();

    bool enabled() const { return limit_ > 0; }
    // Count a finished frame; true when the measured run is complete.
    bool frameDone();

private:
    std::int64_t limit_ = 0;
    std::int64_t warmup_ = 50;
    std::int64_t frames_ = 0;
    std::chrono::steady_clock::time_point startWall_{};
    rusage startUsage_{};
};
