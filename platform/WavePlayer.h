#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Plays one wave file over and over until stopped, like the system's
// asynchronous looping wave sound. The whole file is read before
// playLooping() returns, so the caller may delete it at once. Output runs
// on a thread of its own, so a slow frame on the GUI thread never starves
// it, and the loop wraps without a gap. With no audio output at all the
// player stays silent, says so once on stderr, and never blocks.
class WavePlayer {
public:
    WavePlayer();
    ~WavePlayer();
    WavePlayer(const WavePlayer&) = delete;
    WavePlayer& operator=(const WavePlayer&) = delete;

    // Stops what plays, then loops the file. False, and silence, when the
    // file is no wave sound we can play or there is no audio output.
    bool playLooping(const std::string& path);
    // Silences the output at once; nothing of the sound is left queued.
    void stop();
    // 0 silent to 65535 full volume, linear; kept for later sounds too.
    void setVolume(int level);

    bool isPlaying() const;
    // Bytes handed to the audio output since the last playLooping().
    std::uint64_t bytesFed() const;

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
};

}  // namespace platform
