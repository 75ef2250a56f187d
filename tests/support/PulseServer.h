#pragma once

#include "Subprocess.h"
#include "TempDir.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A private PulseAudio server with one null sink, "test", in a runtime
// directory of its own; stopped when the object goes. The sink renders in
// real time and its monitor source hears everything played, so a recording
// of it is what a listener would hear. `norewinds=1`: without it Qt's
// players drop audio or fall silent on a null sink.
class PulseServer {
public:
    PulseServer();
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    // For PULSE_SERVER: "unix:<runtime dir>/native".
    const std::string& address() const { return address_; }
    // Sink inputs (playback streams) the server has now.
    int playbackStreams() const;

    static constexpr int sampleRate = 44100;
    static constexpr int channels = 2;

private:
    TempDir dir_;
    std::string address_;
    std::unique_ptr<Subprocess> daemon_;
};

// What the sink plays from now on, as 16-bit stereo at 44.1 kHz, recorded by
// parec from the sink's monitor into a raw file.
class SinkRecording {
public:
    explicit SinkRecording(const PulseServer& server);
    ~SinkRecording();

    // Ends the recording; the interleaved samples recorded.
    std::vector<std::int16_t> stop();
    const std::string& rawPath() const { return path_; }

private:
    TempDir dir_;
    std::string path_;
    std::unique_ptr<Subprocess> parec_;
};

// Levels of a recording in dB below full scale, as sox's `stats` reports
// them (-inf dB comes back as -200).
struct SoundLevels {
    double rmsDb = -200;
    double peakDb = -200;
};
std::optional<SoundLevels> measureLevels(const std::vector<std::int16_t>& interleaved);

// RMS of each window of `milliseconds` (both channels), in dBFS; the last,
// incomplete window is left out.
std::vector<double> windowLevels(const std::vector<std::int16_t>& interleaved, int milliseconds);

// Runs a program to completion with the current environment plus
// `overrides`; its exit status, or nothing when it ran out of time.
std::optional<int> runQuietly(const std::vector<std::string>& argv,
                              const std::vector<std::string>& overrides = {},
                              std::string* errorOutput = nullptr);
