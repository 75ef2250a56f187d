// The Custom Music dialog on Qt's offscreen platform with no audio server:
// its layout, its buttons and its settings in a real INI file.
#include "ScopedEnv.h"
#include "TempDir.h"
#include "platform/MessageBox.h"
#include "platform/ProfileFile.h"
#include "ui/MusicDialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

using PlayMode = MusicPlayList::PlayMode;
using PlayerState = MusicPlayList::PlayerState;

class MusicDialogTest : public ::testing::Test {
protected:
    // Points XDG_CONFIG_HOME at the temporary directory so that MarlunSet.ini is read and written
    // under it, and routes every message box into messages and captions through the sink.
    MusicDialogTest() {
        env.set("XDG_CONFIG_HOME", config.path());
        ::mkdir((config / "marlune").c_str(), 0700);
        platform::setMessageSink([this](const std::string& text, const std::string& caption) {
            messages.push_back(text);
            captions.push_back(caption);
        });
    }
    // The sink holds this fixture's vectors, so it is cleared before they are destroyed; otherwise
    // a message from a later test would write into a dead fixture.
    ~MusicDialogTest() override { platform::setMessageSink({}); }

    MusicDialog::Setup setup() {
        MusicDialog::Setup s;
        // A random source that always returns 0, so no result in these tests depends on chance.
        s.random = [] { return 0; };
        return s;
    }

    std::string settingsPath() const { return config / "marlune/MarlunSet.ini"; }
    std::string stored(const std::string& key) const {
        // Reads one key of the "Custom Settings" section with "missing" as the default, which
        // tells an absent key apart from an empty value.
        return platform::ProfileFile(settingsPath()).readString("Custom Settings", key, "missing");
    }

    static std::vector<std::string> rows(MusicDialog& dialog) {
        std::vector<std::string> texts;
        for (int row = 0; row < dialog.list().rowCount(); ++row)
            texts.push_back(dialog.list().item(row, 0)->text().toStdString());
        return texts;
    }

    // The play-mode boxes in a fixed order: RepeatOne, RepeatAll, Random.
    static std::vector<bool> modeChecks(MusicDialog& dialog) {
        return {dialog.checkButton(MusicControl::RepeatOne)->isChecked(),
                dialog.checkButton(MusicControl::RepeatAll)->isChecked(),
                dialog.checkButton(MusicControl::Random)->isChecked()};
    }

    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    static void selectRow(MusicDialog& dialog, int row) {
        // Sets the current cell as well as the selection, so both are in place before Remove is
        // clicked.
        dialog.list().setCurrentCell(row, 0);
        dialog.list().selectRow(row);
    }

    TempDir config;
    ScopedEnv env;
    QWidget owner;
    std::vector<std::string> messages, captions;
};

}  // namespace

TEST_F(MusicDialogTest, LaidOutFromTheTemplateInSystemFontUnits) {
    MusicDialog dialog(&owner, setup());
    EXPECT_EQ(dialog.windowTitle(), "Custom Music - Marlune Aquarium Screensaver 1.0");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    // The rectangles are exact pixel values, so any change to the dialog's layout has to change
    // them here too.
    EXPECT_EQ(dialog.size(), QSize(634, 302));
    EXPECT_EQ(dialog.checkButton(MusicControl::OnOff)->geometry(), QRect(34, 38, 108, 24));
    EXPECT_EQ(dialog.checkButton(MusicControl::RepeatOne)->geometry(), QRect(200, 40, 116, 16));
    EXPECT_EQ(dialog.checkButton(MusicControl::Random)->geometry(), QRect(524, 40, 82, 16));
    EXPECT_EQ(dialog.list().geometry(), QRect(30, 88, 500, 190));
    EXPECT_EQ(dialog.button(MusicControl::AddMusic)->geometry(), QRect(540, 88, 76, 22));
    EXPECT_EQ(dialog.button(MusicControl::Stop)->geometry(), QRect(540, 194, 76, 22));
    EXPECT_EQ(dialog.volumeSlider().geometry(), QRect(542, 244, 66, 26));

    const std::vector<std::pair<MusicControl, const char*>> buttons = {
        {MusicControl::AddMusic, "Add Music"},
        {MusicControl::Remove, "Remove"},
        {MusicControl::RemoveAll, "Remove All"},
        {MusicControl::Play, "Play"},
        {MusicControl::Stop, "Stop"}};
    for (const auto& [id, text] : buttons) {
        QPushButton* button = dialog.button(id);
        EXPECT_EQ(button->text(), text);
        // Each label must fit its button with four pixels to spare.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 4) << text;
    }
    EXPECT_EQ(dialog.checkButton(MusicControl::OnOff)->text(), "On/Off");
    // The trailing space is part of the expected label text.
    EXPECT_EQ(dialog.checkButton(MusicControl::Random)->text(), "Random ");
    std::vector<QString> groups;
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) groups.push_back(group->title());
    // The group titles are compared in the order findChildren returns them.
    EXPECT_EQ(groups, (std::vector<QString>{"Use your own music", "Play Modes", "Volume"}));

    EXPECT_EQ(dialog.list().model()->headerData(0, Qt::Horizontal).toString(), "Music List");
    // The single column spans the list's full 500-pixel width.
    EXPECT_EQ(dialog.list().horizontalHeader()->sectionSize(0), 500);
    EXPECT_EQ(dialog.list().palette().color(QPalette::Base), QColor(207, 184, 130));
    EXPECT_TRUE(dialog.list().showGrid());

    // A fresh start: Repeat One, the music off, full volume, nothing playing.
    EXPECT_EQ(modeChecks(dialog), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(dialog.checkButton(MusicControl::OnOff)->isChecked());
    EXPECT_EQ(dialog.volumeSlider().minimum(), 0);
    EXPECT_EQ(dialog.volumeSlider().maximum(), 1000);
    EXPECT_EQ(dialog.volumeSlider().value(), 1000);
    // choice() is what the dialog publishes: no row playing (-1) and the custom music off.
    EXPECT_EQ(dialog.playList().playerState(), PlayerState::NotStarted);
    EXPECT_EQ(dialog.choice().playingRow, -1);
    EXPECT_FALSE(dialog.choice().customMusicOn);
}

TEST_F(MusicDialogTest, RemoveWithNothingSelectedAsksForASelection) {
    MusicDialog dialog(&owner, setup());
    // Remove on an empty list and Remove with two rows but none selected both give the same
    // message and caption and remove nothing.
    click(dialog.button(MusicControl::Remove));
    dialog.addMusicFile("/music/a.mp3");
    dialog.addMusicFile("/music/b.wav");
    click(dialog.button(MusicControl::Remove));
    EXPECT_EQ(messages, (std::vector<std::string>(2, "Please select an item from the music list!")));
    EXPECT_EQ(captions, (std::vector<std::string>(2, "MarluneScr")));
    EXPECT_EQ(rows(dialog), (std::vector<std::string>{"/music/a.mp3", "/music/b.wav"}));

    selectRow(dialog, 0);
    click(dialog.button(MusicControl::Remove));
    // Removing row 0 drops it from both the table and the play list, and clears the selection
    // instead of moving it to the next row.
    EXPECT_EQ(rows(dialog), std::vector<std::string>{"/music/b.wav"});
    EXPECT_EQ(dialog.playList().paths(), std::vector<std::string>{"/music/b.wav"});
    EXPECT_EQ(dialog.list().firstSelectedRow(), -1) << "the selection went with the row";
    // No third message: the Remove with a selection asked nothing.
    EXPECT_EQ(messages.size(), 2u);

    // Remove All needs no selection and empties the table and the play list together.
    click(dialog.button(MusicControl::RemoveAll));
    EXPECT_EQ(dialog.list().rowCount(), 0);
    EXPECT_TRUE(dialog.playList().paths().empty());
}

TEST_F(MusicDialogTest, PlayModesBehaveAsRadioButtons) {
    MusicDialog dialog(&owner, setup());
    click(dialog.checkButton(MusicControl::Random));
    EXPECT_EQ(modeChecks(dialog), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(dialog.playList().playMode(), PlayMode::Random);
    // Clicking the checked mode does not uncheck it, so one mode stays checked.
    click(dialog.checkButton(MusicControl::Random));  // the current mode stays checked
    EXPECT_EQ(modeChecks(dialog), (std::vector<bool>{false, false, true}));
    click(dialog.checkButton(MusicControl::RepeatAll));
    EXPECT_EQ(modeChecks(dialog), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(dialog.playList().playMode(), PlayMode::RepeatAll);
    click(dialog.checkButton(MusicControl::RepeatOne));
    EXPECT_EQ(modeChecks(dialog), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(dialog.playList().playMode(), PlayMode::RepeatOne);
}

// An empty list switched on plays nothing, yet the built-in sound must fall
// silent from the next poll.
TEST_F(MusicDialogTest, OnOffWithAnEmptyListPublishesTheSwitchAtTheNextPoll) {
    MusicDialog dialog(&owner, setup());
    click(dialog.checkButton(MusicControl::OnOff));
    EXPECT_TRUE(dialog.checkButton(MusicControl::OnOff)->isChecked());
    EXPECT_EQ(dialog.playList().playerState(), PlayerState::NotStarted);
    // choice().customMusicOn follows the check box only once tick(), the poll, has run.
    dialog.tick();
    EXPECT_TRUE(dialog.choice().customMusicOn);
    click(dialog.checkButton(MusicControl::OnOff));
    dialog.tick();
    EXPECT_FALSE(dialog.choice().customMusicOn);
}

TEST_F(MusicDialogTest, SettingsAreWrittenWithoutHidingAndReadBack) {
    // Longer than the 128 characters a fixed buffer would keep.
    const std::string longPath = "/media/music/" + std::string(150, 'x') + "/Track.mp3";
    ASSERT_GT(longPath.size(), 127u);
    {
        MusicDialog dialog(&owner, setup());
        dialog.addMusicFile("/music/first.wav");
        dialog.addMusicFile(longPath);
        click(dialog.checkButton(MusicControl::RepeatAll));
        // The stored values are checked after processEvents, with the dialog never shown, so
        // saving does not wait for the dialog to be hidden.
        QApplication::processEvents();
        EXPECT_FALSE(dialog.isVisible());
        // RepeatAll is stored as CycMusic=1, with the other two mode flags at 0. OwnMusic stays 0
        // while the music is off, and each path is stored whole, the long one included.
        EXPECT_EQ(stored("CycMusic"), "1");
        EXPECT_EQ(stored("RandomMusic"), "0");
        EXPECT_EQ(stored("RepeatMusic"), "0");
        EXPECT_EQ(stored("OwnMusic"), "0");
        EXPECT_EQ(stored("MusicSum"), "2");
        EXPECT_EQ(stored("MusicList0"), "/music/first.wav");
        EXPECT_EQ(stored("MusicList1"), longPath);

        click(dialog.checkButton(MusicControl::OnOff));  // starts the first track
        EXPECT_EQ(dialog.playList().playerState(), PlayerState::Playing);
        QApplication::processEvents();
        // Switching the music on stores OwnMusic=1.
        EXPECT_EQ(stored("OwnMusic"), "1");
    }
    MusicDialog again(&owner, setup());
    // A new dialog on the same file reads back the rows, the mode and the switch.
    EXPECT_EQ(rows(again), (std::vector<std::string>{"/music/first.wav", longPath}));
    EXPECT_EQ(modeChecks(again), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(again.checkButton(MusicControl::OnOff)->isChecked());
    // A list stored switched on plays from the start.
    EXPECT_EQ(again.playList().playerState(), PlayerState::Playing);
    EXPECT_EQ(again.choice().playingRow, 0);
    // Add Music is disabled while a track is playing.
    EXPECT_FALSE(again.button(MusicControl::AddMusic)->isEnabled());

    // Fewer items later: the count shrinks, the keys beyond it stay.
    click(again.button(MusicControl::Stop));
    // Stop enables Remove again.
    EXPECT_TRUE(again.button(MusicControl::Remove)->isEnabled());
    selectRow(again, 1);
    click(again.button(MusicControl::Remove));
    QApplication::processEvents();
    // MusicSum drops to 1 but MusicList1 stays in the file; the next dialog reads only MusicSum
    // entries, so the left-over key is ignored.
    EXPECT_EQ(stored("MusicSum"), "1");
    EXPECT_EQ(stored("MusicList1"), longPath);
    MusicDialog third(&owner, setup());
    EXPECT_EQ(rows(third), std::vector<std::string>{"/music/first.wav"});
}

TEST_F(MusicDialogTest, StoredModeFlagsGiveOneModeAndADamagedCountNoHugeList) {
    // Mode precedence: all flags at 0 give RepeatOne, RandomMusic wins over the other two, and
    // CycMusic wins over RepeatMusic, so 0,1,1 checks RepeatAll.
    const std::vector<std::pair<std::string, std::vector<bool>>> cases = {
        {"RandomMusic=0\nCycMusic=0\nRepeatMusic=0\n", {true, false, false}},
        {"RandomMusic=1\nCycMusic=1\nRepeatMusic=1\n", {false, false, true}},
        {"RandomMusic=0\nCycMusic=1\nRepeatMusic=1\n", {false, true, false}},
    };
    for (const auto& [flags, checks] : cases) {
        SCOPED_TRACE(flags);
        // A MusicSum of two billion with one real entry: the list must still show /a.mp3 first and
        // stay under a hundred rows.
        writeFile(settingsPath(), "[Custom Settings]\n" + flags + "MusicSum=2000000000\nMusicList0=/a.mp3\n");
        MusicDialog dialog(&owner, setup());
        EXPECT_EQ(modeChecks(dialog), checks);
        ASSERT_GE(dialog.list().rowCount(), 1);
        EXPECT_LT(dialog.list().rowCount(), 100);
        EXPECT_EQ(rows(dialog).front(), "/a.mp3");
    }
}

TEST_F(MusicDialogTest, EnterDoesNothingAndEscapeHidesSavesAndPlaysOn) {
    MusicDialog dialog(&owner, setup());
    dialog.addMusicFile("/music/a.wav");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Not even the focused button takes Enter.
    dialog.button(MusicControl::Play)->setFocus();
    QTest::keyClick(dialog.button(MusicControl::Play), Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Enter);
    EXPECT_TRUE(dialog.isVisible());
    // Neither key started the track or closed the window.
    EXPECT_EQ(dialog.playList().playerState(), PlayerState::NotStarted);

    // (The file is not there: no event loop runs from here on, so the
    // player's news of it never reaches the play list.)
    click(dialog.button(MusicControl::Play));
    // Play sets the state to Playing at once.
    EXPECT_EQ(dialog.playList().playerState(), PlayerState::Playing);
    // Escape hides the dialog and saves straight away, and the track keeps playing.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    // Saved at once, before the event loop comes back.
    EXPECT_EQ(stored("OwnMusic"), "1");
    EXPECT_EQ(stored("MusicSum"), "1");
    EXPECT_EQ(dialog.playList().playerState(), PlayerState::Playing);

    dialog.show();
    dialog.close();  // the close box
    EXPECT_FALSE(dialog.isVisible());
    // Closing by the close box also leaves the track playing.
    EXPECT_EQ(dialog.playList().playerState(), PlayerState::Playing);
}

// The start volume is the application profile's; the dialog never writes it.
TEST_F(MusicDialogTest, TheStartVolumeComesFromTheApplicationProfile) {
    // The application profile is a QSettings store apart from MarlunSet.ini; 250 is written there
    // before any dialog is built.
    QSettings profile("Local AppWizard-Generated Applications", "MarluneScr");
    // Qt fixes the profile's directory at its first use in the process: an
    // earlier test's configuration directory, gone since.
    std::filesystem::create_directories(std::filesystem::path(profile.fileName().toStdString()).parent_path());
    profile.setValue("Settings/Volume", 250);
    profile.sync();
    // If the profile could not be written, the dialog would have no volume to read, so the test
    // stops here.
    ASSERT_EQ(profile.status(), QSettings::NoError);
    {
        MusicDialog dialog(&owner, setup());
        // The slider, the dialog's volume and the player all start at the stored 250, and moving
        // the slider passes 600 to the player at once.
        EXPECT_EQ(dialog.volumeSlider().value(), 250);
        EXPECT_EQ(dialog.volume(), 250);
        EXPECT_EQ(dialog.player().volume(), 250);
        dialog.volumeSlider().setValue(600);
        EXPECT_EQ(dialog.volume(), 600);
        EXPECT_EQ(dialog.player().volume(), 600);
        dialog.saveNow();
    }
    profile.sync();
    // Even the explicit saveNow left the profile's 250 in place.
    EXPECT_EQ(profile.value("Settings/Volume").toInt(), 250);
    // Removing the Settings group leaves no stored volume for later tests and lets the next dialog
    // show its default.
    profile.remove("Settings");
    profile.sync();
    MusicDialog fresh(&owner, setup());
    // With no stored volume the slider starts at its maximum, 1000.
    EXPECT_EQ(fresh.volumeSlider().value(), 1000);
}
