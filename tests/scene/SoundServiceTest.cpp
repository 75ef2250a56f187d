/*
 * Tests how SoundService drives a LoopPlayer for the built-in loop. The service starts the loop
 * only after it follows a MusicChoice whose user's music is off. From then on it stops or restarts
 * the loop on the tick after that choice changes. RecordingPlayer stands in for the player and
 * checks the loop file's header at the moment it is asked to play. The fixture gives the service a
 * fresh TempDir path with a trailing slash, so `entries` can list what the service leaves behind
 * there.
 */
#include "TempDir.h"
#include "scene/SoundService.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Stands for the wave player: records what it is asked, and reads the
// file when asked to play it, as the real one does before it returns.
class RecordingPlayer : public LoopPlayer {
public:
    // The file is read before returning, so `playing` is true only if a wave file existed at this
    // path during the call; a missing or already deleted file leaves four zero bytes, which never
    // equal "RIFF".
    void playLooping(const std::string& path) override {
        ++starts;
        std::ifstream file(path, std::ios::binary);
        char head[4] = {};
        file.read(head, 4);
        playing = std::string(head, 4) == "RIFF";
    }
    void stop() override { playing = false; }
    void setVolume(int value) override { level = value; }

    bool playing = false;
    int starts = 0;
    // -1 means setVolume was never called; every level the service sets lies in 0..65535.
    int level = -1;
};

// An unopenable directory gives an empty list, as an empty one does.
std::vector<std::string> entries(const std::string& directory) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(directory.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

class SoundServiceTest : public ::testing::Test {
protected:
    AquariumSettings settings;
    RecordingPlayer player;
    TempDir unpack;
    MusicChoice music;
    // Declared last because members are built in declaration order: settings, player and the
    // unpack directory must exist before the service takes them.
    SoundService sound{settings, player, unpack.path() + "/"};
};

}  // namespace

// Ticks alone start nothing, and following a choice with the user's music on still starts nothing.
TEST_F(SoundServiceTest, SilentUntilTheMusicDialogSaysItsMusicIsOff) {
    for (int tick = 0; tick < 5; ++tick) sound.serviceSound();
    EXPECT_TRUE(sound.customMusicOn());
    EXPECT_EQ(player.starts, 0);

    music.customMusicOn = true;
    sound.followMusic(music);
    sound.serviceSound();
    EXPECT_EQ(player.starts, 0);
}

TEST_F(SoundServiceTest, TheLoopStartsOnceOnTheTickAfterMusicGoesOffAndStopsOnTheTickAfterItGoesOn) {
    sound.followMusic(music);  // off from the start
    sound.serviceSound();
    EXPECT_TRUE(player.playing) << "the unpacked loop is a wave sound";
    for (int tick = 0; tick < 5; ++tick) sound.serviceSound();
    EXPECT_EQ(player.starts, 1) << "started once, not on every tick";

    // The service sees this change without a new followMusic call. The next tick stops the loop
    // and marks it pending, and further ticks with music on don't restart it.
    music.customMusicOn = true;
    sound.serviceSound();
    EXPECT_FALSE(player.playing);
    EXPECT_TRUE(sound.loopPending());
    sound.serviceSound();
    EXPECT_EQ(player.starts, 1);

    music.customMusicOn = false;
    sound.serviceSound();
    EXPECT_TRUE(player.playing);
    EXPECT_EQ(player.starts, 2);
    EXPECT_FALSE(sound.loopPending());
}

// The player read the file while starting, yet the directory is empty afterwards.
TEST_F(SoundServiceTest, NoMusicFileIsLeftWhereTheLoopWasUnpacked) {
    sound.followMusic(music);
    sound.serviceSound();
    ASSERT_TRUE(player.playing);
    EXPECT_EQ(entries(unpack.path()), std::vector<std::string>{});
}

TEST_F(SoundServiceTest, WithNoDirectoryForFilesTheLoopComesFromMemory) {
    SoundService fromMemory(settings, player, "");
    fromMemory.followMusic(music);
    fromMemory.serviceSound();
    EXPECT_TRUE(player.playing);
}

// The expected level is 65535 minus the setting, for example 65535 - 1000 = 64535.
TEST_F(SoundServiceTest, VolumeSettingZeroIsFullLevelAnd65535IsSilence) {
    struct Case {
        int volume, level;
    };
    for (const Case c : {Case{0, 65535}, Case{65535, 0}, Case{32767, 32768}, Case{1000, 64535}}) {
        settings.volume = c.volume;
        sound.startBuiltInLoop();
        EXPECT_EQ(player.level, c.level) << "volume " << c.volume;
    }
}
