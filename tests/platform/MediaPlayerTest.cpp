/*
 * Plays generated tones through MediaPlayer and records the sound server's sink to check duration,
 * level and volume. It also checks the player's load state, end and failure handlers. Tests open a
 * file and wait, with the event loop running, until loading is settled, then play and wait for
 * events that listen collects into an Events record. One test starts its own PulseServer and
 * destroys it mid-play to check that the lost output is reported as a failure.
 */
#include "PulseServer.h"
#include "ScopedEnv.h"
#include "SoundTesting.h"
#include "TempDir.h"
#include "TestTones.h"
#include "platform/MediaPlayer.h"

#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <random>

using platform::MediaPlayer;

namespace {

// Waits, with the event loop running, until the player knows whether the
// file plays.
bool loaded(MediaPlayer& player) {
    // qWaitFor keeps processing events for up to 10 s and returns false if the load state is still
    // Loading then.
    return QTest::qWaitFor([&] { return player.load() != MediaPlayer::Load::Loading; }, 10000);
}

struct Events {
    int ended = 0;
    std::vector<std::string> failures;
};

void listen(MediaPlayer& player, Events& events) {
    player.setEndedHandler([&] { ++events.ended; });
    player.setFailedHandler([&](const std::string& reason) { events.failures.push_back(reason); });
}

// Plays the whole file at `volume`; the recording of the sink.
std::vector<std::int16_t> playToEnd(const std::string& path, int volume, Events& events) {
    MediaPlayer player;
    listen(player, events);
    player.setVolume(volume);
    // Recording starts before open so that no early sound is missed.
    SinkRecording recording(soundServer());
    player.open(path);
    EXPECT_TRUE(loaded(player));
    EXPECT_TRUE(player.canPlay());
    player.play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return events.ended > 0 || !events.failures.empty(); }, 15000));
    // The position must never pass the length, even at the end.
    EXPECT_LE(player.position(), player.length());
    QTest::qWait(300);  // the end is told as the last sound leaves for the server
    return recording.stop();
}

double rmsOfMiddle(const std::vector<std::int16_t>& sound) {
    const auto [first, end] = audibleSpan(sound, 50);
    // A span under 8820 frames, or a measurement that gives no levels, yields -200 dB. That is far
    // below any expected level, so the comparison fails instead of reading garbage.
    if (end < first + 8820) return -200;
    // 2205 frames are cut from each end of the audible span before measuring.
    const auto levels = measureLevels(frames(sound, first + 2205, end - 2205));
    return levels ? levels->rmsDb : -200;
}

}  // namespace

// WAV and three compressed formats: FLAC and Ogg Vorbis made by sox, MP3 by
// GStreamer's LAME encoder.
TEST(MediaPlayer, PlaysEachFormatToItsEnd) {
    for (const char* name : {"tone.wav", "tone.mp3", "tone.ogg", "tone.flac"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        const std::string path = dir / name;
        ASSERT_TRUE(makeTone(path, 0.8, 440, 0.5));

        MediaPlayer probe;
        probe.open(path);
        ASSERT_TRUE(loaded(probe));
        EXPECT_TRUE(probe.canPlay());
        EXPECT_NEAR(probe.length(), 800, 60);
        EXPECT_EQ(probe.position(), 0);

        Events events;
        const auto sound = playToEnd(path, 1000, events);
        EXPECT_EQ(events.ended, 1);
        EXPECT_TRUE(events.failures.empty());
        const auto [first, end] = audibleSpan(sound);
        EXPECT_NEAR(milliseconds(end - first), 800, 80);
        // -9.03 dB equals 20·log10(0.5/√2), the RMS of a sine whose peak is half of full scale.
        EXPECT_NEAR(rmsOfMiddle(sound), -9.03, 1.0);
    }
}

TEST(MediaPlayer, VolumeIsLinear_250IsTwelveDecibelsBelow1000) {
    TempDir dir;
    const std::string path = dir / "tone.wav";
    ASSERT_TRUE(makeTone(path, 0.8, 440, 0.5));
    Events full, quarter;
    const double fullDb = rmsOfMiddle(playToEnd(path, 1000, full));
    const double quarterDb = rmsOfMiddle(playToEnd(path, 250, quarter));
    // Linear volume scales the amplitude by 250/1000, and 20·log10(0.25) ≈ -12.04 dB.
    EXPECT_NEAR(fullDb - quarterDb, 12.04, 1.0);
}

TEST(MediaPlayer, AFileThatCannotBePlayedFailsOnceAndNeverPlays) {
    TempDir dir;
    std::string noise(20000, '\0');
    std::mt19937 random(7);
    // The fixed seed 7 makes the noise the same on every run. char() keeps each value's low byte.
    for (char& c : noise) c = char(random());
    writeFile(dir / "noise.mp3", noise);
    writeFile(dir / "empty.wav", "");

    for (const std::string& path : {dir / "noise.mp3", dir / "empty.wav", dir / "missing.mp3"}) {
        SCOPED_TRACE(path);
        MediaPlayer player;
        Events events;
        listen(player, events);
        player.open(path);
        ASSERT_TRUE(loaded(player));
        EXPECT_EQ(player.load(), MediaPlayer::Load::Invalid);
        EXPECT_FALSE(player.canPlay());
        player.play();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !events.failures.empty(); }, 5000));
        // Waiting longer catches a second failure report, which the next check forbids.
        QTest::qWait(300);
        EXPECT_EQ(events.failures.size(), 1u);
        EXPECT_EQ(events.ended, 0);
        EXPECT_TRUE(player.hasFailed());
        // A file that never loaded must leave no playback stream open on the server.
        EXPECT_EQ(soundServer().playbackStreams(), 0);
    }
}

TEST(MediaPlayer, StopReturnsToTheStartAndANewFileDropsTheOldOnesNews) {
    TempDir dir;
    ASSERT_TRUE(makeTone(dir / "long.wav", 3.0));
    ASSERT_TRUE(makeTone(dir / "short.wav", 0.4));
    MediaPlayer player;
    Events events;
    listen(player, events);
    player.open(dir / "long.wav");
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.position() > 300; }, 5000));
    player.stop();
    QTest::qWait(100);
    // Stop rewinds to 0 as well as halting playback.
    EXPECT_EQ(player.position(), 0);

    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.position() > 300; }, 5000));
    player.seekToStart();
    // seekToStart works while playing, so the position only needs to be back under 300 ms.
    EXPECT_LT(player.position(), 300);

    // Opened while the long file plays: only the short one's end arrives.
    player.open(dir / "short.wav");
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.ended > 0; }, 5000));
    QTest::qWait(300);
    EXPECT_EQ(events.ended, 1);
    // After a natural end, the position sits at the length.
    EXPECT_EQ(player.position(), player.length());
    EXPECT_TRUE(events.failures.empty());
}

// The output going away under a playing file is a failure, not a silent
// "playing" that never ends.
TEST(MediaPlayer, LosingTheOutputWhilePlayingIsAFailure) {
    TempDir dir;
    ASSERT_TRUE(makeTone(dir / "long.wav", 20.0));
    auto ownServer = std::make_unique<PulseServer>();
    ScopedEnv use("PULSE_SERVER", ownServer->address());  // GStreamer connects per file
    MediaPlayer player;
    Events events;
    listen(player, events);
    player.open(dir / "long.wav");
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.position() > 200; }, 5000));
    // Destroying the server takes the output away while the file is still playing.
    ownServer.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !events.failures.empty(); }, 10000));
    EXPECT_EQ(events.ended, 0);
}
