/*
 * Counts drawn frames in half-second windows and turns each completed window into frames per
 * second.
 */
#include "scene/FrameRate.h"

void FrameRate::frameDrawn(Clock::time_point now) {
    constexpr auto kWindow = std::chrono::milliseconds(500);
    if (!started_) {
        started_ = true;
        windowStart_ = now;
        frames_ = 0;
        return;
    }
    ++frames_;
    const auto elapsed = now - windowStart_;
    if (elapsed < kWindow) return;
    // Example: 31 frames over 0.52 s gives about 59.6.
    rate_ = frames_ / std::chrono::duration<double>(elapsed).count();
    windowStart_ = now;
    frames_ = 0;
}
