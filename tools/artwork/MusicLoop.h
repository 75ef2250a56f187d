#pragma once

#include <cstdint>
#include <vector>

// The built-in music loop (resource 227): 16-bit stereo PCM that plays
// endlessly, so its end runs into its start without a click.
inline constexpr int musicSampleRate = 44100;
inline constexpr int musicChannels = 2;

// Interleaved left, right samples of one whole loop.
std::vector<std::int16_t> synthesiseMusicLoop();
