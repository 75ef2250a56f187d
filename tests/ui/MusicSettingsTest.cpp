/*
 * Checks that musicSettingsEntries turns a MusicSettings into named settings entries and that
 * musicSettingsFrom reads them back. The four switches are written as "0" or "1", followed by
 * MusicSum with the path count and one MusicListN entry per path. Reading is lenient: key case
 * does not matter, numbers are read the way atoi reads them, and the first of two equal keys wins.
 * The count decides how many paths come back, so a damaged count must not produce a huge or
 * negative list.
 */
#include "ui/MusicSettings.h"

#include <gtest/gtest.h>

TEST(MusicSettings, EntriesNameTheSwitchesTheCountAndEachPath) {
    // The aggregate order is RandomMusic, CycMusic, RepeatMusic, OwnMusic, then the paths,
    // matching the order of the expected entries.
    const MusicSettings settings{false, true, false, true, {"/a.mp3", "/b c/d.wav"}};
    EXPECT_EQ(musicSettingsEntries(settings), (SettingsEntries{
                                                  {"RandomMusic", "0"},
                                                  {"CycMusic", "1"},
                                                  {"RepeatMusic", "0"},
                                                  {"OwnMusic", "1"},
                                                  {"MusicSum", "2"},
                                                  {"MusicList0", "/a.mp3"},
                                                  {"MusicList1", "/b c/d.wav"},
                                              }));
    // Default settings still give the four switches and MusicSum, but no MusicList entries.
    EXPECT_EQ(musicSettingsEntries({}).size(), 5u);
}

TEST(MusicSettings, ComeBackWholeIncludingPathsLongerThan127Characters) {
    // The path is 14 + 300 + 10 = 324 characters, well beyond 127.
    const std::string longPath = "/home/someone/" + std::string(300, 'x') + "/track.mp3";
    for (const MusicSettings& settings : {
             MusicSettings{},
             MusicSettings{true, false, false, false, {longPath}},
             MusicSettings{false, false, true, true, {"/a.mp3", longPath, "/c/d e.wav"}},
         })
        EXPECT_EQ(musicSettingsFrom(musicSettingsEntries(settings)), settings);
}

TEST(MusicSettings, ReadAsTheProfileCallsAndAtoiReadThem) {
    const MusicSettings read = musicSettingsFrom({
        {"randommusic", "1x"},  // any case; a number followed by text
        {"CYCMUSIC", "01"},
        {"RepeatMusic", "2"},   // only 1 switches on
        {"OwnMusic", " 1"},
        {"OwnMusic", "0"},      // the first key found wins
        {"MusicSum", "3"},
        {"musiclist0", "/first.mp3"},
        {"MusicList2", "/third.mp3"},  // MusicList1 is missing
        {"MusicList3", "/beyond the count.mp3"},
    });
    // Traced: "1x" and "01" both read as 1, and "2" is not 1 so it stays off. " 1" reads as 1 and
    // the later "0" is ignored. MusicSum 3 yields three paths: the missing MusicList1 becomes
    // empty, and MusicList3 lies beyond the count and is dropped.
    EXPECT_EQ(read, (MusicSettings{true, true, false, true, {"/first.mp3", "", "/third.mp3"}}));
}

TEST(MusicSettings, ADamagedCountMakesNoHugeOrNegativeList) {
    for (const char* sum : {"2147483647", "99999999999999", "-4", "many"}) {
        SCOPED_TRACE(sum);
        const MusicSettings read = musicSettingsFrom({{"MusicSum", sum}, {"MusicList0", "/a.mp3"}});
        // Whatever the count says, including overflowing, negative and non-numeric text, the list
        // stays at two paths or fewer.
        EXPECT_LE(read.paths.size(), 2u);
    }
    EXPECT_TRUE(musicSettingsFrom({}).paths.empty());
}
