#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// A whole wave sound in memory: interleaved PCM frames ready for output.
struct WaveSound {
    enum class Sample { UInt8, Int16, Int32, Float };

    int sampleRate = 0;
    int channels = 0;
    Sample sample = Sample::Int16;
    std::vector<char> frames;  // whole frames only

    int bytesPerSample() const;
    int bytesPerFrame() const { return bytesPerSample() * channels; }
};

// A RIFF WAVE file's bytes as a sound: integer PCM of 8, 16, 24 or 32 bits
// or 32-bit float, in the plain or the extensible format. 24-bit samples
// come back widened to 32 bits. Nothing for other formats, for a file cut
// short before its first frame, and for a sound without frames (there is
// nothing to loop).
std::optional<WaveSound> parseWave(const std::string& bytes);

// The same, read from a file in one go.
std::optional<WaveSound> readWaveFile(const std::string& path);

}  // namespace platform
