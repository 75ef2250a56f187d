/*
 * Plays one local file at a time through a QMediaPlayer routed to a QAudioOutput, both kept in
 * Backend so no Qt type appears in the header. The player's status and error signals update load_
 * and failed_. News the owner must hear, the end of a file or a failure, goes through later(): it
 * queues the call on the player's event loop and drops it if open() or close() has since bumped
 * generation_. play() does nothing until open() has set a file, and nothing after that file has
 * failed.
 */
#include "platform/MediaPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

#include <algorithm>

namespace platform {

struct MediaPlayer::Backend {
    QMediaPlayer player;
    QAudioOutput output;
};

MediaPlayer::MediaPlayer() : backend_(std::make_unique<Backend>()) {
    backend_->player.setAudioOutput(&backend_->output);
    // Applies the default volume_ of 1000 to the new output, so it starts at 1.0.
    setVolume(volume_);

    // Only a file still Loading is promoted to Loaded, so any of these statuses arriving after
    // fail() has set Invalid changes nothing.
    QObject::connect(&backend_->player, &QMediaPlayer::mediaStatusChanged, &backend_->player,
                     [this](QMediaPlayer::MediaStatus status) {
                         switch (status) {
                         case QMediaPlayer::LoadedMedia:
                         case QMediaPlayer::BufferingMedia:
                         case QMediaPlayer::BufferedMedia:
                             if (load_ == Load::Loading) load_ = Load::Loaded;
                             break;
                         case QMediaPlayer::EndOfMedia:
                             // The backend may still report the end after an error; ignoring it
                             // keeps the ended handler from running after the failed handler for
                             // the same file.
                             if (failed_) break;
                             load_ = Load::Loaded;
                             // Queued rather than called here, so the handler may open the next
                             // file; if open() or close() runs first, the generation no longer
                             // matches and the call is dropped.
                             later([this] {
                                 if (ended_) ended_();
                             });
                             break;
                         case QMediaPlayer::InvalidMedia:
                             fail("not a sound that can be played");
                             break;
                         default:
                             break;
                         }
                     });
    QObject::connect(&backend_->player, &QMediaPlayer::errorOccurred, &backend_->player,
                     [this](QMediaPlayer::Error error, const QString& text) {
                         // A NoError report carries no failure; an empty text still fails, with a
                         // general reason.
                         if (error == QMediaPlayer::NoError) return;
                         fail(text.isEmpty() ? "playback failed" : text.toStdString());
                     });
}

MediaPlayer::~MediaPlayer() {
    // No news may reach handlers whose owner is going.
    ended_ = nullptr;
    failedHandler_ = nullptr;
    backend_->player.stop();
}

void MediaPlayer::open(const std::string& path) {
    // The generation moves on before anything else, so queued news of the previous file is
    // dropped; failed_ is cleared so the new file can fail once in its turn.
    ++generation_;
    backend_->player.stop();
    path_ = path;
    failed_ = false;
    load_ = Load::Loading;
    backend_->player.setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void MediaPlayer::close() {
    ++generation_;
    backend_->player.stop();
    // With an empty source and load_ None, play() and fail() both do nothing until the next
    // open().
    backend_->player.setSource(QUrl());
    path_.clear();
    failed_ = false;
    load_ = Load::None;
}

void MediaPlayer::play() {
    // While the file is still Loading this goes on: the player starts it once it has loaded.
    if (load_ == Load::None || failed_) return;
    QMediaPlayer& player = backend_->player;
    if (player.playbackState() == QMediaPlayer::PlayingState) return;
    // A file that has waited loaded (paused at its start, or stopped) loses
    // the first part of its sound on PulseAudio when it then starts: the
    // output's clock ran on meanwhile. Loaded afresh and started at once it
    // plays whole.
    if (player.mediaStatus() != QMediaPlayer::LoadingMedia) {
        // Setting an empty source and then the same one again makes the player load the file anew,
        // so play() below starts it straight from a fresh load.
        const QUrl source = player.source();
        player.setSource(QUrl());
        player.setSource(source);
    }
    player.play();
}

void MediaPlayer::stop() { backend_->player.stop(); }

void MediaPlayer::seekToStart() { backend_->player.setPosition(0); }

int MediaPlayer::position() const {
    const qint64 position = backend_->player.position();
    const qint64 length = backend_->player.duration();
    // Example: position 5200 with duration 5000 gives 5000; with duration 0 (not yet known) only
    // negatives are cut, so -3 gives 0 and 700 stays 700.
    return int(length > 0 ? std::clamp<qint64>(position, 0, length) : std::max<qint64>(position, 0));
}

int MediaPlayer::length() const { return int(std::max<qint64>(backend_->player.duration(), 0)); }

void MediaPlayer::setVolume(int volume) {
    // Example: 1500 is clamped to 1000, giving 1.0; 250 gives 0.25.
    volume_ = std::clamp(volume, 0, 1000);
    backend_->output.setVolume(float(volume_) / 1000.0f);
}

// A file fails once: the backend may follow an error with an invalid status
// or more errors.
void MediaPlayer::fail(const std::string& reason) {
    // Only a file still Loading becomes Invalid; a file that fails after loading keeps Loaded, and
    // failed_ is what keeps play() from starting it again.
    if (failed_ || load_ == Load::None) return;
    failed_ = true;
    if (load_ == Load::Loading) load_ = Load::Invalid;
    // Stopped once the player's own signal has returned.
    later([this, reason] {
        backend_->player.stop();
        if (failedHandler_) failedHandler_(reason);
    });
}

void MediaPlayer::later(std::function<void()> call) {
    // The generation is taken when the call is queued, not when it runs; that difference is what
    // lets stale calls be dropped.
    const unsigned generation = generation_;
    QMetaObject::invokeMethod(
        &backend_->player,
        [this, generation, call = std::move(call)] {
            if (generation == generation_) call();
        },
        Qt::QueuedConnection);
}

}  // namespace platform
