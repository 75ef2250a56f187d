#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// The user's music: one file at a time through Qt's media player on the
// GStreamer backend (the program picks it before Qt starts). Opening goes
// on in the background; a file that cannot be played, or that fails once
// playing, is reported through the failure handler and stops, since the
// backend would otherwise go on reporting "playing" in silence.
class MediaPlayer {
public:
    enum class Load {
        None,     // no file open
        Loading,  // opened, not yet known whether it plays
        Loaded,   // can play
        Invalid,  // cannot play
    };

    MediaPlayer();
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // Closes the current file and opens this one.
    void open(const std::string& path);
    void close();
    const std::string& path() const { return path_; }

    Load load() const { return load_; }
    bool canPlay() const { return load_ == Load::Loaded; }
    bool hasFailed() const { return failed_; }

    // Play waits for the file to load when it has not yet.
    void play();
    void stop();  // and back to the start
    void seekToStart();

    // Milliseconds; the position never past the length (some files report
    // positions beyond it). The length is 0 until known.
    int position() const;
    int length() const;

    // 0 to 1000, 1000 full, linear. Kept for every file opened later.
    void setVolume(int volume);
    int volume() const { return volume_; }

    // Called on the GUI thread once the news has arrived and the player's
    // own signal has returned, so a handler may open the next file. News of
    // a file replaced since is dropped.
    void setEndedHandler(std::function<void()> handler) { ended_ = std::move(handler); }
    void setFailedHandler(std::function<void(const std::string& reason)> handler) {
        failedHandler_ = std::move(handler);
    }

private:
    struct Backend;
    void fail(const std::string& reason);
    void later(std::function<void()> call);

    std::unique_ptr<Backend> backend_;
    std::string path_;
    Load load_ = Load::None;
    bool failed_ = false;
    int volume_ = 1000;
    unsigned generation_ = 0;  // counts files opened; stale news is dropped
    std::function<void()> ended_;
    std::function<void(const std::string&)> failedHandler_;
};

}  // namespace platform
