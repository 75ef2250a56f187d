// Both players on a machine with no audio server at all: the program must
// run on in silence. Its own program, since Qt's audio engine keeps the
// first answer it gets about the server.
#include "TempDir.h"
#include "TestTones.h"
#include "platform/MediaPlayer.h"
#include "platform/WavePlayer.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

namespace {

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace

TEST(NoAudioServer, TheWavePlayerReturnsSilentlyAndSaysSoOnce) {
    TempDir dir;
    ASSERT_TRUE(makeTone(dir / "Music.wav", 0.5));
    testing::internal::CaptureStderr();
    {
        platform::WavePlayer player;
        player.setVolume(40000);
        EXPECT_FALSE(player.playLooping(dir / "Music.wav"));
        EXPECT_FALSE(player.isPlaying());
        player.stop();
        platform::WavePlayer another;
        EXPECT_FALSE(another.playLooping(dir / "Music.wav"));
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(occurrences(said, "no audio output"), 1) << said;
}

TEST(NoAudioServer, TheMediaPlayerEndsOrFailsInsteadOfHanging) {
    TempDir dir;
    ASSERT_TRUE(makeTone(dir / "tone.wav", 0.5));
    platform::MediaPlayer player;
    int ended = 0, failed = 0;
    player.setEndedHandler([&] { ++ended; });
    player.setFailedHandler([&](const std::string&) { ++failed; });
    player.open(dir / "tone.wav");
    player.play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended + failed > 0; }, 10000));
    player.stop();
    player.close();
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    // Nothing listens there; naming a server also keeps libpulse from
    // starting one of its own.
    TempDir nowhere;
    ::setenv("PULSE_SERVER", ("unix:" + nowhere / "no-server").c_str(), 1);
    ::setenv("QT_MEDIA_BACKEND", "gstreamer", 1);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
