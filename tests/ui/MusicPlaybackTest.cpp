// The Custom Music dialog playing real tones into a private PulseAudio
// server's null sink, heard through a recording of its monitor.
#include "../platform/SoundTesting.h"
#include "PulseServer.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "TestTones.h"
#include "platform/MessageBox.h"
#include "ui/MusicDialog.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

// The private sound server: made in main before any test runs and reset after all of them;
// soundServer hands it to the tests.
std::unique_ptr<PulseServer> server;

using PlayerState = MusicPlayList::PlayerState;

class MusicPlaybackTest : public ::testing::Test {
protected:
    MusicPlaybackTest() {
        // Points XDG_CONFIG_HOME at a fresh temporary directory with a marlune folder, and
        // collects message-box texts in messages instead of showing them.
        env.set("XDG_CONFIG_HOME", config.path());
        ::mkdir((config / "marlune").c_str(), 0700);
        platform::setMessageSink([this](const std::string& text, const std::string&) { messages.push_back(text); });
    }
    // Clears the sink, whose lambda captures this fixture.
    ~MusicPlaybackTest() override { platform::setMessageSink({}); }

    static MusicDialog::Setup setup() {
        MusicDialog::Setup s;
        // A random source that always returns 0, so any random choice is repeatable.
        s.random = [] { return 0; };
        return s;
    }

    std::string tone(const std::string& name, double frequency, double seconds = 1.0) {
        const std::string path = tones / name;
        // EXPECT rather than ASSERT, so the path is still returned and the failure is recorded.
        EXPECT_TRUE(makeTone(path, seconds, frequency, 0.5));
        return path;
    }

    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The rows the dialog moves through, one entry per change of the
    // current track, until `done` says so; a guard against a hang, not a
    // timing check.
    static std::vector<int> follow(MusicDialog& dialog, const std::function<bool(const std::vector<int>&)>& done,
                                   int timeoutMs = 20000) {
        // Starts with the current track, so the first entry is where playback began.
        std::vector<int> tracks{dialog.playList().currentTrack()};
        // qWaitFor keeps the Qt event loop running between checks, so the player's news reaches
        // the dialog while this waits.
        const bool finished = QTest::qWaitFor(
            [&] {
                const int track = dialog.playList().currentTrack();
                if (track != tracks.back()) tracks.push_back(track);
                return done(tracks);
            },
            timeoutMs);
        EXPECT_TRUE(finished) << "the list stopped moving";
        return tracks;
    }

    static bool editingEnabled(MusicDialog& dialog) {
        bool all = true;
        for (MusicControl id : {MusicControl::AddMusic, MusicControl::Remove,
                                MusicControl::RemoveAll, MusicControl::Play})
            all = all && dialog.button(id)->isEnabled();
        return all;
    }

    // The median level of the 50 ms windows that are not silent: gaps
    // between repeats and the start of playback do not count.
    static double playingLevel(const std::vector<std::int16_t>& recording) {
        std::vector<double> levels;
        for (const double level : windowLevels(recording, 50))
            if (level > -60) levels.push_back(level);
        // Fewer than four loud windows count as nothing heard; -200 is far below any real level.
        if (levels.size() < 4) return -200;
        // Median by partial sort: with 9 levels, element 4 is put in place and returned.
        std::nth_element(levels.begin(), levels.begin() + std::ptrdiff_t(levels.size() / 2), levels.end());
        return levels[levels.size() / 2];
    }

    TempDir config, tones;
    ScopedEnv env;
    QWidget owner;
    std::vector<std::string> messages;
};

}  // namespace

// Valid only between the server's creation in main and its reset.
PulseServer& soundServer() { return *server; }

TEST_F(MusicPlaybackTest, RepeatAllPlaysEachTrackToItsEndThenWrapsAndStopFreesTheList) {
    MusicDialog dialog(&owner, setup());
    ASSERT_TRUE(dialog.addMusicFile(tone("low.wav", 440)));
    ASSERT_TRUE(dialog.addMusicFile(tone("middle.wav", 660)));
    ASSERT_TRUE(dialog.addMusicFile(tone("high.mp3", 880)));
    click(dialog.checkButton(MusicControl::RepeatAll));

    // Recording starts before the switch, so the first tone's start is captured.
    SinkRecording recording(soundServer());
    click(dialog.checkButton(MusicControl::OnOff));
    EXPECT_EQ(dialog.playList().playerState(), PlayerState::Playing);
    EXPECT_EQ(dialog.choice().playingRow, 0);
    EXPECT_FALSE(editingEnabled(dialog));
    EXPECT_TRUE(dialog.button(MusicControl::Stop)->isEnabled());
    EXPECT_FALSE(dialog.addMusicFile(tones / "late.wav"));
    // Hidden, it plays on.
    dialog.reject();

    const std::vector<int> tracks =
        follow(dialog, [](const std::vector<int>& t) { return t.size() >= 4; });
    // The entries 0, 1, 2, 0 show that each track ended and RepeatAll wrapped back to the first.
    EXPECT_EQ(tracks, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_TRUE(dialog.choice().customMusicOn);
    EXPECT_EQ(dialog.choice().playingRow, 0);
    const std::vector<std::int16_t> sound = recording.stop();

    // Three one-second tones, each one heard whole.
    int audible = 0;
    // Three one-second tones fill about 30 windows of 100 ms; at least 28 loud ones means each
    // tone was heard nearly whole.
    for (const double level : windowLevels(sound, 100)) audible += level > -40;
    EXPECT_GE(audible, 28);
    const auto levels = measureLevels(sound);
    ASSERT_TRUE(levels);
    EXPECT_GT(levels->rmsDb, -20);

    click(dialog.button(MusicControl::Stop));
    EXPECT_EQ(dialog.playList().playerState(), PlayerState::Stopped);
    EXPECT_EQ(dialog.choice().playingRow, -1);
    EXPECT_TRUE(editingEnabled(dialog));
    EXPECT_TRUE(dialog.checkButton(MusicControl::OnOff)->isChecked())
        << "Stop leaves the switch as it is";
    // Lets sound already on its way die out before recording the 500 ms that must be silent.
    QTest::qWait(300);
    SinkRecording after(soundServer());
    QTest::qWait(500);
    const auto quiet = measureLevels(after.stop());
    ASSERT_TRUE(quiet);
    EXPECT_LT(quiet->peakDb, -60);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MusicPlaybackTest, TheSliderAt250IsTwelveDecibelsBelow1000) {
    MusicDialog dialog(&owner, setup());
    ASSERT_TRUE(dialog.addMusicFile(tone("tone.wav", 440, 1.5)));

    auto heard = [&](int position) {
        // The slider is set before Play, and each measurement runs its own Play and Stop.
        dialog.volumeSlider().setValue(position);
        click(dialog.button(MusicControl::Play));
        SinkRecording recording(soundServer());
        QTest::qWait(1000);
        const double level = playingLevel(recording.stop());
        click(dialog.button(MusicControl::Stop));
        return level;
    };
    const double full = heard(1000);
    const double quarter = heard(250);
    EXPECT_GT(full, -15);
    // A level of 250 out of 1000 on amplitude is 20·log10(4) = 12.04 dB lower, so this expects a
    // linear amplitude scale, with 1.5 dB of slack for measurement.
    EXPECT_NEAR(full - quarter, 12.04, 1.5);
    // The last slider position stays as the dialog's volume.
    EXPECT_EQ(dialog.volume(), 250);
}

TEST_F(MusicPlaybackTest, ACorruptFileIsPassedOverAndNamedOnce) {
    std::string noise(20000, '\0');
    // A fixed seed gives the same 20000 bytes on every run.
    std::mt19937 random(11);
    for (char& c : noise) c = char(random());
    const std::string broken = tones / "broken.mp3";
    writeFile(broken, noise);

    MusicDialog dialog(&owner, setup());
    dialog.addMusicFile(tone("first.wav", 440, 0.6));
    dialog.addMusicFile(broken);
    dialog.addMusicFile(tone("third.wav", 660, 0.6));
    click(dialog.checkButton(MusicControl::RepeatAll));
    SinkRecording recording(soundServer());
    click(dialog.checkButton(MusicControl::OnOff));

    // Twice round the list.
    int played = 0;
    const std::vector<int> tracks = follow(dialog, [&](const std::vector<int>& t) {
        played = int(std::count(t.begin(), t.end(), 2));
        // Row 0 seen three times means twice round the list; by then row 2 should have played
        // twice, once after each pass over the broken row.
        return std::count(t.begin(), t.end(), 0) >= 3;
    });
    EXPECT_EQ(played, 2) << "the third file played after the broken one, each time round";
    EXPECT_EQ(dialog.playList().playerState(), PlayerState::Playing);
    // Exactly one message across both passes.
    EXPECT_EQ(messages, std::vector<std::string>{"This music file cannot be played: " + broken});
    const auto levels = measureLevels(recording.stop());
    ASSERT_TRUE(levels);
    EXPECT_GT(levels->rmsDb, -25);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery runs without the test's environment, and needs no sound.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    // The server first: Qt's audio engine keeps the first one it reaches.
    ::setenv("QT_MEDIA_BACKEND", "gstreamer", 1);
    server = std::make_unique<PulseServer>();
    ::setenv("PULSE_SERVER", server->address().c_str(), 1);
    int result;
    {
        // Scoped so the application and its audio are torn down before the server is reset.
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    server.reset();
    return result;
}
