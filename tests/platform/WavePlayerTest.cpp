#include "PulseServer.h"
#include "SoundTesting.h"
#include "TempDir.h"
#include "TestTones.h"
#include "platform/WavePlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// 400 Hz for a quarter second: exactly 100 periods, so the loop's seam
// continues the sine without a step when nothing is lost or added there.
constexpr double toneSeconds = 0.25;
constexpr double toneHz = 400;

// Plays the tone for `playFor` at `level`; the recording of the sink, and
// the wall time from the play call to the stop call's return.
struct Played {
    std::vector<std::int16_t> recording;
    double wallMilliseconds = 0;
};

Played playTone(int level, std::chrono::milliseconds playFor) {
    TempDir dir;
    const std::string path = dir / "Music.wav";
    EXPECT_TRUE(makeTone(path, toneSeconds, toneHz, 0.5));
    SinkRecording recording(soundServer());
    platform::WavePlayer player;
    player.setVolume(level);
    const auto start = Clock::now();
    EXPECT_TRUE(player.playLooping(path));
    std::remove(path.c_str());  // the caller deletes the file at once
    std::this_thread::sleep_for(playFor);
    player.stop();
    const auto stopped = Clock::now();
    std::this_thread::sleep_for(300ms);
    return {recording.stop(), std::chrono::duration<double, std::milli>(stopped - start).count()};
}

// The longest run of frames whose left sample stays within ±threshold.
std::size_t longestQuietRun(const std::vector<std::int16_t>& left, int threshold) {
    std::size_t longest = 0, run = 0;
    for (const std::int16_t s : left) {
        run = std::abs(int(s)) <= threshold ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The largest step between neighbouring left samples.
int largestStep(const std::vector<std::int16_t>& left) {
    int largest = 0;
    for (std::size_t i = 1; i < left.size(); ++i)
        largest = std::max(largest, std::abs(int(left[i]) - int(left[i - 1])));
    return largest;
}

}  // namespace

TEST(WavePlayer, LoopsTheDeletedFileWithoutAGapOrASeam) {
    const Played played = playTone(65535, 1300ms);
    const auto [first, end] = audibleSpan(played.recording);
    ASSERT_GT(end, first) << "nothing was heard";
    // More than four rounds of a quarter-second file.
    EXPECT_GT(milliseconds(end - first), 4 * 1000 * toneSeconds);

    // Inside the sound (less the cut at the stop) the sine never pauses: a
    // continuous 400 Hz tone at half scale is within ±200 for well under a
    // sample at each zero crossing. A lost or doubled piece at the seam
    // would show as a step far above the sine's own steepest one (about 930).
    const auto left = leftChannel(frames(played.recording, first, end - 441));
    EXPECT_LT(longestQuietRun(left, 200), 3u);
    EXPECT_LT(largestStep(left), 1100);
}

TEST(WavePlayer, StopSilencesAtOnceAndLeavesNoStream) {
    TempDir dir;
    const std::string path = dir / "Music.wav";
    ASSERT_TRUE(makeTone(path, 2.0, toneHz, 0.5));
    SinkRecording recording(soundServer());
    platform::WavePlayer player;
    const auto start = Clock::now();
    ASSERT_TRUE(player.playLooping(path));
    EXPECT_TRUE(player.isPlaying());
    std::this_thread::sleep_for(250ms);
    ASSERT_TRUE(player.playLooping(path));  // the same loop again replaces the first
    std::this_thread::sleep_for(250ms);
    ASSERT_EQ(soundServer().playbackStreams(), 1);
    player.stop();
    const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(soundServer().playbackStreams(), 0);
    const std::uint64_t fed = player.bytesFed();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(player.bytesFed(), fed);

    const auto sound = recording.stop();
    const auto [first, end] = audibleSpan(sound);
    ASSERT_GT(end, first);
    // What was queued when stop() was called is dropped, not played out:
    // the sound lasts no longer than from the play call to stop's return,
    // give or take one 20 ms tick.
    EXPECT_LT(milliseconds(end - first), wall + 20);
}

// The level is linear: a quarter of full scale is 12 dB down.
TEST(WavePlayer, VolumeIsLinearFromSilentToFull) {
    struct Case {
        int level;
        double expectedDb;  // RMS of the recording
    };
    // A sine of peak 0.5 has an RMS of 0.5 / sqrt(2): -9.03 dBFS.
    for (const Case c : {Case{65535, -9.03}, Case{16384, -21.07}}) {
        SCOPED_TRACE(c.level);
        const Played played = playTone(c.level, 600ms);
        const auto [first, end] = audibleSpan(played.recording, 50);
        ASSERT_GT(end, first);
        const auto levels = measureLevels(frames(played.recording, first + 2205, end - 2205));
        ASSERT_TRUE(levels);
        EXPECT_NEAR(levels->rmsDb, c.expectedDb, 0.5);
    }
    const Played silent = playTone(0, 600ms);
    const auto levels = measureLevels(silent.recording);
    ASSERT_TRUE(levels);
    EXPECT_LE(levels->peakDb, -90);
}

TEST(WavePlayer, AFileThatIsNoWaveSoundPlaysNothing) {
    TempDir dir;
    writeFile(dir / "Music.wav", "RIFF....WAVEfmt nothing here");
    platform::WavePlayer player;
    EXPECT_FALSE(player.playLooping(dir / "Music.wav"));
    EXPECT_FALSE(player.playLooping(dir / "missing.wav"));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(soundServer().playbackStreams(), 0);
}
