#include "ui/MusicPlayList.h"

#include <utility>

MusicPlayList::MusicPlayList(MusicOutput& output, RandomSource random)
    : output_(output), random_(std::move(random)) {}

bool MusicPlayList::add(const std::string& path) {
    if (!editingEnabled()) return false;
    paths_.push_back(path);
    failedRows_.clear();
    return true;
}

MusicPlayList::RemoveResult MusicPlayList::remove(int selected) {
    if (!editingEnabled()) return RemoveResult::NotWhilePlaying;
    if (!valid(selected)) return RemoveResult::NothingSelected;
    paths_.erase(paths_.begin() + selected);
    failedRows_.clear();
    // The deleted row took the selection with it.
    openNext(false, -1);
    return RemoveResult::Removed;
}

void MusicPlayList::removeAll() {
    if (!editingEnabled()) return;
    paths_.clear();
    failedRows_.clear();
    currentTrack_ = -1;
}

int MusicPlayList::randomRow() {
    const int n = count();
    return ((random_() % n) + n) % n;
}

void MusicPlayList::openNext(bool fromDoubleClick, int selected) {
    if (paths_.empty()) return;
    int row;
    if (!playing() || fromDoubleClick) {
        if (valid(selected))
            row = selected;
        else
            row = playMode_ == PlayMode::Random ? randomRow() : 0;
    } else {
        switch (playMode_) {
        case PlayMode::RepeatOne: row = valid(currentTrack_) ? currentTrack_ : 0; break;
        case PlayMode::RepeatAll: row = valid(currentTrack_) ? (currentTrack_ + 1) % count() : 0; break;
        case PlayMode::Random:
        default: row = randomRow(); break;
        }
    }
    open(row);
}

void MusicPlayList::open(int row) {
    currentTrack_ = row;
    output_.openTrack(paths_[std::size_t(row)]);
}

void MusicPlayList::play() {
    if (paths_.empty()) return;
    state_ = PlayerState::Playing;
    output_.playTrack();
    markPlaying(currentTrack_);
    musicOn_ = true;
}

void MusicPlayList::stop() {
    state_ = PlayerState::Stopped;
    output_.stopTrack();
    currentTrack_ = -1;
    markPlaying(-1);
    output_.clearSelection();
}

// The row that loses the mark is redrawn too, so no row stays green after
// the music has moved on or stopped.
void MusicPlayList::markPlaying(int row) {
    const int before = playingRow_;
    playingRow_ = row;
    if (before != row && valid(before)) output_.redrawRow(before);
    if (valid(row)) output_.redrawRow(row);
}

void MusicPlayList::startByUser(int selected) {
    failedRows_.clear();
    reported_.clear();
    openNext(false, selected);
    play();
}

void MusicPlayList::playClicked(int selected) { startByUser(selected); }

void MusicPlayList::onOffClicked(bool checked, int selected) {
    musicOn_ = checked;
    if (checked)
        startByUser(selected);
    else if (playing())
        stop();
}

void MusicPlayList::doubleClicked(int selected) {
    if (!valid(selected)) return;
    const bool wasPlaying = playing();
    failedRows_.clear();
    reported_.clear();
    openNext(true, selected);
    if (wasPlaying) play();
}

void MusicPlayList::poll(int positionMs, TrackNews news) {
    customMusicOn_ = musicOn_;
    if (news == TrackNews::Failed) {
        trackFailed();
        return;
    }
    if (!playing()) return;
    lastPosition_ = positionMs;
    if (news == TrackNews::Ended) trackEnded();
}

void MusicPlayList::trackEnded() {
    failedRows_.clear();  // a track played through: the output works
    openNext(false, -1);
    play();
}

// A file that cannot be played is passed over as the play mode would move
// on: repeat all to the next row, random to another row, each skipping rows
// that failed since the last success; repeat one, or a list where every row
// has failed, stops.
void MusicPlayList::trackFailed() {
    const int row = currentTrack_;
    if (!valid(row)) return;
    const std::string& path = paths_[std::size_t(row)];
    if (reported_.insert(path).second) output_.reportUnplayable(path);

    if (!playing()) {  // only opened: it stays closed and the player stopped
        stop();
        return;
    }
    failedRows_.insert(row);
    if (playMode_ == PlayMode::RepeatOne || int(failedRows_.size()) >= count()) {
        stop();
        return;
    }
    if (playMode_ == PlayMode::RepeatAll) {
        int next = row;
        do next = (next + 1) % count();
        while (failedRows_.count(next));
        open(next);
    } else {
        std::vector<int> untried;
        for (int r = 0; r < count(); ++r)
            if (!failedRows_.count(r)) untried.push_back(r);
        const int n = int(untried.size());
        open(untried[std::size_t(((random_() % n) + n) % n)]);
    }
    play();
}

MusicSettings MusicPlayList::settings() const {
    MusicSettings settings;
    settings.random = playMode_ == PlayMode::Random;
    settings.repeatAll = playMode_ == PlayMode::RepeatAll;
    settings.repeatOne = playMode_ == PlayMode::RepeatOne;
    settings.ownMusic = musicOn_;
    settings.paths = paths_;
    return settings;
}

void MusicPlayList::load(const MusicSettings& settings) {
    paths_ = settings.paths;
    failedRows_.clear();
    playMode_ = settings.random      ? PlayMode::Random
                : settings.repeatAll ? PlayMode::RepeatAll
                                     : PlayMode::RepeatOne;
    musicOn_ = settings.ownMusic;
    // Playing needs a track open first, as the Play button does it.
    if (!paths_.empty() && musicOn_) startByUser(-1);
}
