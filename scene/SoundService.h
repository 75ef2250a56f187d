#pragma once

#include "settings/AquariumSettings.h"
#include "ui/MusicChoice.h"

#include <memory>
#include <string>

namespace platform {
class WavePlayer;
}

// Where the built-in loop is heard: a looping wave player.
class LoopPlayer {
public:
    virtual ~LoopPlayer() = default;
    // Reads the whole file before it returns; loops it until stop().
    virtual void playLooping(const std::string& path) = 0;
    virtual void stop() = 0;
    // 0 silent to 65535 full volume, linear.
    virtual void setVolume(int level) = 0;
};

// The platform's wave player, made when the loop first plays: a program
// that never plays it keeps no audio thread.
class WaveLoopPlayer : public LoopPlayer {
public:
    WaveLoopPlayer();
    ~WaveLoopPlayer() override;
    void playLooping(const std::string& path) override;
    void stop() override;
    void setVolume(int level) override;

private:
    platform::WavePlayer& player();
    std::unique_ptr<platform::WavePlayer> player_;
    int level_ = 65535;
};

// The aquarium's one built-in sound: the music loop that plays while the
// user's own music is off. The view calls serviceSound() once per tick,
// after the frame.
class SoundService {
public:
    // `settings` gives the volume; `unpackDir` is where the loop is
    // unpacked for a moment (empty: in memory).
    SoundService(const AquariumSettings& settings, LoopPlayer& player, std::string unpackDir);

    // From then on the music dialog's switch decides; until then the user's
    // music counts as on, so nothing plays before the dialog has read its
    // settings.
    void followMusic(const MusicChoice& music) { music_ = &music; }
    // The dialog is gone: silence again.
    void forgetMusic() { music_ = nullptr; }

    void serviceSound();
    void startBuiltInLoop();

    bool customMusicOn() const { return music_ ? music_->customMusicOn : true; }
    bool loopPending() const { return loopPending_; }

    // The wave level for a volume setting (0 loudest, 65535 silent).
    static int levelFor(int volume);

private:
    const AquariumSettings& settings_;
    LoopPlayer& player_;
    std::string unpackDir_;
    const MusicChoice* music_ = nullptr;
    bool loopPending_ = true;
};
