#pragma once

#include "ui/MusicSettings.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

// What the play list asks of the music dialog and its media player.
class MusicOutput {
public:
    virtual ~MusicOutput() = default;
    // Close the current file and open this one at its start, at the
    // dialog's volume. Whether it plays is learnt later (TrackNews::Failed).
    virtual void openTrack(const std::string& path) = 0;
    virtual void playTrack() = 0;
    virtual void stopTrack() = 0;  // and back to the start
    virtual void clearSelection() = 0;
    virtual void redrawRow(int row) = 0;
    // Tell the user that this file could not be played.
    virtual void reportUnplayable(const std::string& path) = 0;
};

// The rules of the Custom Music dialog without the dialog: the list of
// files, the play mode, which track is open and whether it plays, and what
// comes next. The dialog forwards its buttons, its list's clicks and its
// 200 ms timer here, and enables its buttons from editingEnabled().
class MusicPlayList {
public:
    enum class PlayMode : std::int32_t { RepeatOne = 0, RepeatAll = 1, Random = 2 };
    enum class PlayerState : std::int32_t { Playing = 0, NotStarted = 1, Stopped = 2 };
    // What the media player has had to say since the last poll.
    enum class TrackNews { None, Ended, Failed };
    enum class RemoveResult { Removed, NothingSelected, NotWhilePlaying };
    // A pseudo-random number for the random play mode; never negative.
    using RandomSource = std::function<int()>;

    MusicPlayList(MusicOutput& output, RandomSource random);

    // The list. It is edited only while nothing plays.
    const std::vector<std::string>& paths() const { return paths_; }
    int count() const { return int(paths_.size()); }
    bool editingEnabled() const { return state_ != PlayerState::Playing; }
    bool add(const std::string& path);
    // Deletes the selected item, then opens (without playing) the track the
    // play mode would start next.
    RemoveResult remove(int selected);
    void removeAll();

    // `selected` is the list's first selected row, -1 for none.
    void setPlayMode(PlayMode mode) { playMode_ = mode; }
    void playClicked(int selected);
    void stopClicked() { stop(); }
    // After the On/Off button has toggled itself.
    void onOffClicked(bool checked, int selected);
    void doubleClicked(int selected);

    // The timer: publishes the On/Off state, keeps the play position and
    // acts on the player's news. A track ends when the player says so, not
    // when its position reaches its length.
    void poll(int positionMs, TrackNews news = TrackNews::None);

    // Chooses a track by the play mode and opens it; nothing for an empty
    // list. Playing, repeat one opens the current track again, repeat all
    // the next one (after the last, the first) and random any one, the
    // current included; a double-click, or a list not playing, takes the
    // selected row, else the first (random: any).
    void openNext(bool fromDoubleClick, int selected);
    void play();
    void stop();

    MusicSettings settings() const;
    // At start-up: the list, the mode (random before repeat all before
    // repeat one, which is also the mode when none is set) and the On/Off
    // switch; a list switched on starts playing.
    void load(const MusicSettings& settings);

    PlayMode playMode() const { return playMode_; }
    PlayerState playerState() const { return state_; }
    bool playing() const { return state_ == PlayerState::Playing; }
    int currentTrack() const { return currentTrack_; }
    // The row the list marks as playing; -1 for none.
    int playingRow() const { return playingRow_; }
    // The On/Off button's state, which the rules set too (Play checks it).
    bool musicOn() const { return musicOn_; }
    // What the built-in sound reads: musicOn() as of the last poll.
    bool customMusicOn() const { return customMusicOn_; }
    int lastPosition() const { return lastPosition_; }

private:
    bool valid(int row) const { return row >= 0 && row < count(); }
    int randomRow();
    void startByUser(int selected);
    void trackEnded();
    void trackFailed();
    void open(int row);
    void markPlaying(int row);

    MusicOutput& output_;
    RandomSource random_;
    std::vector<std::string> paths_;
    PlayMode playMode_ = PlayMode::RepeatOne;
    PlayerState state_ = PlayerState::NotStarted;
    int currentTrack_ = -1;
    int playingRow_ = -1;
    int lastPosition_ = 0;
    bool musicOn_ = false;
    bool customMusicOn_ = false;
    // Rows that failed since a track last played to its end or the user
    // last started playback: the list moves on past them, and stops once
    // every row is among them, so it never spins over unplayable files.
    std::set<int> failedRows_;
    // Files already reported since the user last started playback.
    std::set<std::string> reported_;
};
