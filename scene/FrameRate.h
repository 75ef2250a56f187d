#pragma once

#include <chrono>

// Frames per second for the --fps corner: frames counted over windows of
// half a second, so the figure is steady enough to read and still follows
// a change within a second.
class FrameRate {
public:
    using Clock = std::chrono::steady_clock;

    // A frame was drawn at `now`.
    void frameDrawn(Clock::time_point now);
    // The last complete window's rate; 0 until one has passed.
    double perSecond() const { return rate_; }
    // Forget the count: after a pause (the view hidden) the gap is no frame time.
    void restart() { started_ = false; }

private:
    bool started_ = false;
    Clock::time_point windowStart_{};
    int frames_ = 0;
    double rate_ = 0;
};
