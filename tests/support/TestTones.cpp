/*
 * Writes a sine tone by running sox. For MP3 it first makes a WAV with sox in a temporary
 * directory and then encodes that with GStreamer.
 */
#include "TestTones.h"

#include "PulseServer.h"
#include "TempDir.h"

#include <cstdio>
#include <vector>

namespace {

std::string number(double value) {
    char text[32];
    // Values are written with six decimals, so 0.5 reaches sox as "0.500000".
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool makeTone(const std::string& path, double seconds, double frequency, double amplitude) {
    if (endsWith(path, ".mp3")) {
        TempDir dir;
        const std::string wave = dir / "tone.wav";
        // Recursing with a .wav path takes the sox branch.
        if (!makeTone(wave, seconds, frequency, amplitude)) return false;
        // runQuietly gives nothing on timeout, which compares unequal to 0, so a hung encoder
        // counts as a failure.
        return runQuietly({"gst-launch-1.0", "-q", "filesrc", "location=" + wave, "!", "wavparse",
                           "!", "audioconvert", "!", "lamemp3enc", "target=bitrate", "bitrate=192",
                           "!", "filesink", "location=" + path}) == 0;
    }
    std::vector<std::string> argv = {"sox", "-n", "-r", "44100", "-c", "2"};
    if (!endsWith(path, ".ogg")) argv.insert(argv.end(), {"-b", "16"});  // Vorbis has no bit depth
    argv.insert(argv.end(), {path, "synth", number(seconds), "sine", number(frequency), "vol",
                             number(amplitude)});
    return runQuietly(argv) == 0;
}
