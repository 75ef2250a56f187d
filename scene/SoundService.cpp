#include "scene/SoundService.h"

#include "assets/Unpacking.h"
#include "platform/WavePlayer.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cstdio>

WaveLoopPlayer::WaveLoopPlayer() = default;
WaveLoopPlayer::~WaveLoopPlayer() = default;

platform::WavePlayer& WaveLoopPlayer::player() {
    if (!player_) {
        player_ = std::make_unique<platform::WavePlayer>();
        player_->setVolume(level_);
    }
    return *player_;
}

void WaveLoopPlayer::playLooping(const std::string& path) { player().playLooping(path); }

// Asked on every tick while the user's music plays: nothing to do when
// nothing plays.
void WaveLoopPlayer::stop() {
    if (player_ && player_->isPlaying()) player_->stop();
}

void WaveLoopPlayer::setVolume(int level) {
    level_ = level;
    if (player_) player_->setVolume(level);
}

SoundService::SoundService(const AquariumSettings& settings, LoopPlayer& player,
                           std::string unpackDir)
    : settings_(settings), player_(player), unpackDir_(std::move(unpackDir)) {}

int SoundService::levelFor(int volume) { return 0xFFFF - std::clamp(volume, 0, 0xFFFF); }

void SoundService::serviceSound() {
    if (customMusicOn()) {
        loopPending_ = true;
        player_.stop();
        return;
    }
    if (loopPending_) {
        startBuiltInLoop();
        loopPending_ = false;
    }
}

// Unpacked next to the other artwork and deleted as soon as the player has
// read it; where no directory takes files, from memory.
void SoundService::startBuiltInLoop() {
    player_.setVolume(levelFor(settings_.volume));
    if (!unpackDir_.empty() && tryUnpackResource(packed_id::musicLoop, unpackDir_, "Music")) {
        player_.playLooping(descrambledPath(unpackDir_, "Music"));
        std::remove((unpackDir_ + "Music.ad").c_str());
        std::remove(descrambledPath(unpackDir_, "Music").c_str());
        return;
    }
    const UnpackedInMemory music(packed_id::musicLoop);
    if (!music.path().empty()) player_.playLooping(music.path());
}
