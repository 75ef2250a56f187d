#pragma once

#include "PulseServer.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

// The server every sound test of this program plays into.
PulseServer& soundServer();

// The left channel of an interleaved stereo recording.
inline std::vector<std::int16_t> leftChannel(const std::vector<std::int16_t>& interleaved) {
    std::vector<std::int16_t> left;
    for (std::size_t i = 0; i < interleaved.size(); i += 2) left.push_back(interleaved[i]);
    return left;
}

// First and one past the last frame louder than `threshold` in either
// channel; {0, 0} for a silent recording.
inline std::pair<std::size_t, std::size_t> audibleSpan(const std::vector<std::int16_t>& interleaved,
                                                       int threshold = 300) {
    std::size_t first = 0, end = 0;
    bool found = false;
    for (std::size_t i = 0; i < interleaved.size(); ++i) {
        if (std::abs(int(interleaved[i])) <= threshold) continue;
        if (!found) first = i / 2;
        found = true;
        end = i / 2 + 1;
    }
    return {first, end};
}

inline double milliseconds(std::size_t frames) { return 1000.0 * double(frames) / PulseServer::sampleRate; }

// The interleaved samples of frames [first, end).
inline std::vector<std::int16_t> frames(const std::vector<std::int16_t>& interleaved,
                                        std::size_t first, std::size_t end) {
    return {interleaved.begin() + std::ptrdiff_t(first * 2), interleaved.begin() + std::ptrdiff_t(end * 2)};
}
