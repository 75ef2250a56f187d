/*
 * Checks MusicPlayList's choice of tracks without a real player. A Recorder stands in for the
 * dialog and its media player, logging each request as a string, and a scripted random source
 * hands out chosen numbers. Each test drives the list through its entry points (clicks, poll with
 * player news, load) and compares the drained log and the list's state with what should follow.
 * Tests that need a fresh list or their own random source build a local MusicPlayList with a local
 * Recorder instead of the fixture's.
 */
#include "ui/MusicPlayList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Mode = MusicPlayList::PlayMode;
using State = MusicPlayList::PlayerState;
using News = MusicPlayList::TrackNews;
using Calls = std::vector<std::string>;

// The dialog and its media player, as a log of what they were asked.
struct Recorder : MusicOutput {
    // Every request in arrival order; tests compare whole sequences, so both order and count
    // matter.
    Calls calls;
    void openTrack(const std::string& path) override { calls.push_back("open " + path); }
    void playTrack() override { calls.push_back("play"); }
    void stopTrack() override { calls.push_back("stop"); }
    void clearSelection() override { calls.push_back("deselect"); }
    void redrawRow(int row) override { calls.push_back("redraw " + std::to_string(row)); }
    void reportUnplayable(const std::string& path) override { calls.push_back("report " + path); }
    // Returns the log so far and leaves it empty, so each expectation sees only the calls made
    // since the previous take.
    Calls take() { return std::exchange(calls, {}); }
};

class MusicPlayListTest : public testing::Test {
protected:
    // Random numbers handed out in order; 0 once they run out.
    std::vector<int> draws;
    // Index of the next unused entry in draws. It is never reset, so each test assigns draws once,
    // before anything has been drawn.
    std::size_t drawn = 0;
    Recorder output;
    // Declared after draws, drawn and output so that all three exist when it is built; the lambda
    // reads draws each time it is called, so later assignments to draws take effect.
    MusicPlayList list{output, [this] { return drawn < draws.size() ? draws[drawn++] : 0; }};

    void fill(const std::vector<std::string>& paths) {
        // An ASSERT in a void helper leaves only the helper; the failure is still recorded for the
        // test.
        for (const auto& p : paths) ASSERT_TRUE(list.add(p));
    }
    // Playing `row`, with the log cleared.
    void playRow(int row) {
        list.playClicked(row);
        ASSERT_TRUE(list.playing());
        ASSERT_EQ(list.currentTrack(), row);
        // Drops the open, play and redraw calls of starting, so later expectations begin from an
        // empty log.
        output.take();
    }
};

}  // namespace

TEST_F(MusicPlayListTest, OpenNextChoosesByModeStateAndSelection) {
    struct Case {
        Mode mode;
        int playingRow;  // -1: not playing
        bool doubleClick;
        int selected;
        int draw;
        int expected;
    };
    // Four rows a to d throughout. The expected random rows match the draw modulo the row count:
    // draw 6 with nothing playing gives row 2, and draw 5 while row 1 plays gives row 1 again. A
    // double-click while playing takes the selection and ignores the draw.
    const Case cases[] = {
        // Not playing: the selection, else the first row (random: any row).
        {Mode::RepeatOne, -1, false, 2, 0, 2},
        {Mode::RepeatOne, -1, false, -1, 0, 0},
        {Mode::RepeatAll, -1, false, 1, 0, 1},
        {Mode::RepeatAll, -1, false, -1, 0, 0},
        {Mode::Random, -1, false, 3, 0, 3},
        {Mode::Random, -1, false, -1, 6, 2},
        {Mode::RepeatAll, -1, true, 2, 0, 2},
        // Playing, from a double-click: the selection.
        {Mode::RepeatOne, 2, true, 1, 0, 1},
        {Mode::RepeatAll, 1, true, 0, 0, 0},
        {Mode::Random, 1, true, 2, 3, 2},
        // Playing, otherwise: the same again, the next (wrapping), any.
        {Mode::RepeatOne, 2, false, 1, 0, 2},
        {Mode::RepeatAll, 1, false, 3, 0, 2},
        {Mode::RepeatAll, 3, false, -1, 0, 0},
        {Mode::Random, 1, false, -1, 5, 1},  // the current track again
        {Mode::Random, 1, false, 0, 7, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << ", playing " << c.playingRow
                                        << ", double-click " << c.doubleClick << ", selected "
                                        << c.selected);
        Recorder out;
        std::vector<int> numbers;
        // Yields the one scripted number once, then 0, so a second draw within a case cannot reuse
        // it.
        MusicPlayList rules(out, [&] { return numbers.empty() ? 0 : std::exchange(numbers, {})[0]; });
        for (const char* p : {"a", "b", "c", "d"}) rules.add(p);
        rules.setPlayMode(c.mode);
        if (c.playingRow >= 0) {
            // doubleClicked while nothing plays only opens the row; play() then starts it.
            rules.doubleClicked(c.playingRow);
            rules.play();
            ASSERT_EQ(rules.currentTrack(), c.playingRow);
        }
        out.take();
        // Set only now, after setup, so the scripted draw reaches openNext.
        numbers = {c.draw};
        rules.openNext(c.doubleClick, c.selected);
        EXPECT_EQ(rules.currentTrack(), c.expected);
        // Row index to its one-letter path: row 2 is "c".
        const std::string name(1, char('a' + c.expected));
        EXPECT_EQ(out.take(), Calls{"open " + name});
        EXPECT_EQ(rules.playing(), c.playingRow >= 0);  // opening neither starts nor stops
    }
}

TEST_F(MusicPlayListTest, AnEmptyListOpensAndPlaysNothingYetOnOffStaysOn) {
    // With no rows, neither opening nor the Play button has anything to act on.
    list.openNext(false, -1);
    list.playClicked(-1);
    EXPECT_EQ(list.playerState(), State::NotStarted);
    list.onOffClicked(true, -1);
    EXPECT_TRUE(output.take().empty());
    // musicOn follows the switch at once, even with nothing to play.
    EXPECT_TRUE(list.musicOn());
    EXPECT_FALSE(list.customMusicOn());  // published by the timer
    list.poll(0);
    EXPECT_TRUE(list.customMusicOn());
    EXPECT_EQ(list.currentTrack(), -1);
}

TEST_F(MusicPlayListTest, PlayMarksTheRowAndLocksTheListStopUndoesIt) {
    fill({"a", "b", "c"});
    EXPECT_TRUE(list.editingEnabled());
    // Play with a row opens it, starts it and redraws that row as the playing one.
    list.playClicked(1);
    EXPECT_EQ(output.take(), (Calls{"open b", "play", "redraw 1"}));
    EXPECT_EQ(list.playerState(), State::Playing);
    EXPECT_EQ(list.playingRow(), 1);
    EXPECT_TRUE(list.musicOn());  // Play checks On/Off
    EXPECT_FALSE(list.editingEnabled());
    // While playing, add, remove and removeAll are all refused and the list keeps its three rows.
    EXPECT_FALSE(list.add("d"));
    EXPECT_EQ(list.remove(0), MusicPlayList::RemoveResult::NotWhilePlaying);
    list.removeAll();
    EXPECT_EQ(list.count(), 3);

    list.stopClicked();
    // The row that was green is redrawn without its mark.
    EXPECT_EQ(output.take(), (Calls{"stop", "redraw 1", "deselect"}));
    EXPECT_EQ(list.playerState(), State::Stopped);
    EXPECT_EQ(list.currentTrack(), -1);
    EXPECT_EQ(list.playingRow(), -1);
    EXPECT_TRUE(list.editingEnabled());
    EXPECT_TRUE(list.musicOn());  // Stop leaves On/Off as it is
}

TEST_F(MusicPlayListTest, OnOffStopsWhatPlaysAndStartsTheSelectedOrFirstTrack) {
    fill({"a", "b", "c"});
    list.setPlayMode(Mode::RepeatAll);
    // Switching on with row 2 selected starts that row.
    list.onOffClicked(true, 2);
    EXPECT_EQ(output.take(), (Calls{"open c", "play", "redraw 2"}));
    list.onOffClicked(false, -1);
    EXPECT_FALSE(list.playing());
    EXPECT_FALSE(list.musicOn());
    // The switch turning off reaches customMusicOn only on poll, as switching on does.
    list.poll(0);
    EXPECT_FALSE(list.customMusicOn());
    output.take();
    // No selection now, so the first row is started.
    list.onOffClicked(true, -1);
    EXPECT_EQ(output.take(), (Calls{"open a", "play", "redraw 0"}));
    // Switched off while stopped: nothing to stop.
    list.stopClicked();
    output.take();
    list.onOffClicked(false, -1);
    EXPECT_TRUE(output.take().empty());
}

TEST_F(MusicPlayListTest, TheEndOfATrackComesFromThePlayerNotFromThePosition) {
    fill({"a", "b", "c"});
    list.setPlayMode(Mode::RepeatAll);
    playRow(2);
    // A position at the very length is no end; nor is news while stopped.
    list.poll(180000);
    EXPECT_TRUE(output.take().empty());
    // The position is recorded even though no track change follows.
    EXPECT_EQ(list.lastPosition(), 180000);
    // The end: repeat all wraps from the last row to the first.
    list.poll(179950, News::Ended);
    // Both the old and the new playing row are redrawn, the old one first.
    EXPECT_EQ(output.take(), (Calls{"open a", "play", "redraw 2", "redraw 0"}));
    EXPECT_EQ(list.playingRow(), 0);

    list.stopClicked();
    output.take();
    // Ended news while stopped is ignored.
    list.poll(5, News::Ended);
    EXPECT_TRUE(output.take().empty());
    EXPECT_EQ(list.lastPosition(), 179950);  // kept only while playing
}

TEST_F(MusicPlayListTest, RepeatOneReplaysAndRandomMayPickTheSameTrackTwice) {
    fill({"a", "b", "c"});
    playRow(1);
    // The default mode is RepeatOne: the end of row 1 reopens and replays it, and only that row is
    // redrawn because the mark does not move.
    list.poll(1000, News::Ended);
    EXPECT_EQ(output.take(), (Calls{"open b", "play", "redraw 1"}));

    list.setPlayMode(Mode::Random);
    draws = {4, 4, 0};  // rows 1, 1, 0
    list.poll(1000, News::Ended);
    list.poll(1000, News::Ended);
    list.poll(1000, News::Ended);
    EXPECT_EQ(output.take(), (Calls{"open b", "play", "redraw 1", "open b", "play", "redraw 1",
                                    "open a", "play", "redraw 1", "redraw 0"}));
}

TEST_F(MusicPlayListTest, DoubleClickPlaysAtOnceOnlyWhilePlaying) {
    fill({"a", "b", "c"});
    // -1 means no row and is ignored; with nothing playing, a double-click on a row only opens it.
    list.doubleClicked(-1);
    list.doubleClicked(2);
    EXPECT_EQ(output.take(), Calls{"open c"});
    EXPECT_EQ(list.playerState(), State::NotStarted);

    playRow(0);
    // Once playing, a double-click switches to that row at once.
    list.doubleClicked(2);
    EXPECT_EQ(output.take(), (Calls{"open c", "play", "redraw 0", "redraw 2"}));
    EXPECT_EQ(list.playingRow(), 2);
}

TEST_F(MusicPlayListTest, RemoveAsksForASelectionThenOpensWhatWouldPlayNext) {
    fill({"a", "b", "c"});
    EXPECT_EQ(list.remove(-1), MusicPlayList::RemoveResult::NothingSelected);
    // An index past the end counts as no selection, just like -1.
    EXPECT_EQ(list.remove(3), MusicPlayList::RemoveResult::NothingSelected);
    EXPECT_EQ(list.count(), 3);
    EXPECT_TRUE(output.take().empty());

    // After removing row 0 the list opens what it would play next, here the new first row, without
    // starting it.
    EXPECT_EQ(list.remove(0), MusicPlayList::RemoveResult::Removed);
    EXPECT_EQ(list.paths(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(output.take(), Calls{"open b"});  // opened, not played
    EXPECT_FALSE(list.playing());

    list.setPlayMode(Mode::Random);
    draws = {3};
    // Only c is left, so the draw of 3 over one row still lands on row 0, c.
    EXPECT_EQ(list.remove(0), MusicPlayList::RemoveResult::Removed);
    EXPECT_EQ(output.take(), Calls{"open c"});

    EXPECT_EQ(list.remove(0), MusicPlayList::RemoveResult::Removed);
    EXPECT_TRUE(output.take().empty());  // nothing left to open
    fill({"x", "y"});
    // removeAll on an idle list empties it and leaves no current track.
    list.removeAll();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.currentTrack(), -1);
}

// Unplayable files, news that arrives after opening or playing them.
TEST_F(MusicPlayListTest, RepeatAllPassesOverAFileThatCannotBePlayed) {
    fill({"a", "bad", "c"});
    list.setPlayMode(Mode::RepeatAll);
    playRow(1);
    // The failure is reported, then RepeatAll opens and plays the next row, moving the mark from
    // row 1 to row 2.
    list.poll(0, News::Failed);
    EXPECT_EQ(output.take(), (Calls{"report bad", "open c", "play", "redraw 1", "redraw 2"}));
    EXPECT_TRUE(list.playing());
    list.poll(3000, News::Ended);
    EXPECT_EQ(output.take(), (Calls{"open a", "play", "redraw 2", "redraw 0"}));
}

TEST_F(MusicPlayListTest, RepeatOneStopsOnAFileThatCannotBePlayed) {
    fill({"a", "bad"});
    playRow(1);
    // Under RepeatOne a failure stops the player and unlocks editing instead of moving on.
    list.poll(0, News::Failed);
    EXPECT_EQ(output.take(), (Calls{"report bad", "stop", "redraw 1", "deselect"}));
    EXPECT_EQ(list.playerState(), State::Stopped);
    EXPECT_TRUE(list.editingEnabled());
}

TEST_F(MusicPlayListTest, AListWhereEveryFileFailsStopsAfterTryingEachOnce) {
    for (const Mode mode : {Mode::RepeatAll, Mode::Random}) {
        SCOPED_TRACE(int(mode));
        Recorder out;
        MusicPlayList rules(out, [] { return 0; });  // random always picks the first it may
        for (const char* p : {"x", "y", "z"}) rules.add(p);
        rules.setPlayMode(mode);
        rules.playClicked(-1);
        int polls = 0;
        // The 100-poll cap ends the loop if the list never stops, so a fault fails the count check
        // instead of hanging the test.
        while (rules.playing() && polls < 100) {
            rules.poll(0, News::Failed);
            ++polls;
        }
        // One failure per file: x, y and z are each opened and reported once, then the list stops
        // rather than looping.
        EXPECT_EQ(polls, 3);
        EXPECT_EQ(rules.playerState(), State::Stopped);
        int opened = 0, reported = 0;
        for (const auto& call : out.calls) {
            // rfind(prefix, 0) == 0 tests whether the call starts with that prefix.
            opened += call.rfind("open ", 0) == 0;
            reported += call.rfind("report ", 0) == 0;
        }
        EXPECT_EQ(opened, 3);
        EXPECT_EQ(reported, 3);
    }
}

TEST_F(MusicPlayListTest, RandomMovesOnToAFileThatHasNotFailed) {
    fill({"bad", "good"});
    list.setPlayMode(Mode::Random);
    // Both draws are 0. The first picks bad; after bad fails, draw 0 lands on good, so the failed
    // row is left out of the random choice.
    draws = {0, 0};
    list.playClicked(-1);
    EXPECT_EQ(list.currentTrack(), 0);
    output.take();
    list.poll(0, News::Failed);
    EXPECT_EQ(output.take(), (Calls{"report bad", "open good", "play", "redraw 0", "redraw 1"}));
}

// A file is reported once until the user starts the music again, and a
// track played to its end lets the list try the failed ones anew.
TEST_F(MusicPlayListTest, AFailingFileIsReportedOnceAndRetriedAfterASuccess) {
    fill({"bad", "good"});
    list.setPlayMode(Mode::RepeatAll);
    playRow(0);
    // Each round, bad fails and good plays, then good's end wraps back to bad, which is tried
    // again.
    for (int round = 0; round < 3; ++round) {
        list.poll(0, News::Failed);  // bad
        ASSERT_TRUE(list.playing());
        EXPECT_EQ(list.currentTrack(), 1);
        list.poll(2000, News::Ended);  // good, then bad again
        EXPECT_EQ(list.currentTrack(), 0);
    }
    int reports = 0;
    for (const auto& call : output.take()) reports += call == "report bad";
    // Three failures of the same file give a single report.
    EXPECT_EQ(reports, 1);

    list.stopClicked();
    // Stopping and playing again lets the file be reported once more.
    list.playClicked(0);
    list.poll(0, News::Failed);
    const Calls again = output.take();
    EXPECT_EQ(std::count(again.begin(), again.end(), "report bad"), 1);
}

TEST_F(MusicPlayListTest, AFileOnlyOpenedThatCannotBePlayedLeavesThePlayerStopped) {
    fill({"a", "bad"});
    // Only opened, not played.
    list.doubleClicked(1);
    output.take();
    list.poll(0, News::Failed);
    // With no playing row there is nothing to redraw, only stop and deselect.
    EXPECT_EQ(output.take(), (Calls{"report bad", "stop", "deselect"}));
    EXPECT_EQ(list.playerState(), State::Stopped);
    EXPECT_EQ(list.currentTrack(), -1);
    // No track open: later news has nothing to act on.
    list.poll(0, News::Failed);
    EXPECT_TRUE(output.take().empty());
}

TEST_F(MusicPlayListTest, SettingsKeepTheListTheModeAndTheSwitch) {
    fill({"/music/one.mp3", "/music/two.wav"});
    list.setPlayMode(Mode::RepeatAll);
    // Fields in order: random, repeat all, repeat one, switch on, paths; the mode shows as exactly
    // one flag.
    EXPECT_EQ(list.settings(), (MusicSettings{false, true, false, false, {"/music/one.mp3", "/music/two.wav"}}));
    list.onOffClicked(true, -1);
    list.setPlayMode(Mode::Random);
    EXPECT_EQ(list.settings(), (MusicSettings{true, false, false, true, {"/music/one.mp3", "/music/two.wav"}}));
}

TEST_F(MusicPlayListTest, LoadingPicksOneModeAndStartsAListSwitchedOn) {
    struct Case {
        bool random, repeatAll, repeatOne;
        Mode mode;
    };
    // With several flags set, Random wins over RepeatAll, which wins over RepeatOne; with none set
    // the mode is RepeatOne.
    for (const Case c : {Case{false, false, false, Mode::RepeatOne}, Case{true, true, true, Mode::Random},
                         Case{false, true, true, Mode::RepeatAll}, Case{false, false, true, Mode::RepeatOne},
                         Case{true, false, true, Mode::Random}}) {
        Recorder out;
        MusicPlayList rules(out, [] { return 0; });
        rules.load({c.random, c.repeatAll, c.repeatOne, false, {"a"}});
        EXPECT_EQ(rules.playMode(), c.mode);
        // Loading with the switch off makes no calls.
        EXPECT_TRUE(out.calls.empty());
    }

    // Loading with the switch on and some rows starts the first row.
    list.load({false, false, false, true, {"a", "b"}});
    EXPECT_EQ(output.take(), (Calls{"open a", "play", "redraw 0"}));
    EXPECT_TRUE(list.playing());

    Recorder out;
    MusicPlayList empty(out, [] { return 0; });
    // Switched on with an empty list: musicOn holds, yet nothing plays and no calls are made.
    empty.load({false, false, false, true, {}});
    EXPECT_TRUE(empty.musicOn());
    EXPECT_FALSE(empty.playing());
    EXPECT_TRUE(out.calls.empty());
}
