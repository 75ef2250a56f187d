#pragma once

#include "controls/CheckButton.h"
#include "controls/CustomSlider.h"
#include "controls/SkinnedListCtrl.h"
#include "platform/MediaPlayer.h"
#include "settings/SettingsFile.h"
#include "ui/ControlIds.h"
#include "ui/MusicChoice.h"
#include "ui/MusicPlayList.h"

#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <deque>
#include <functional>
#include <string>

// Custom Music: the user's play list, the play modes, the On/Off switch and
// the volume, over MusicPlayList and one MediaPlayer. The dialog owns
// playback: its 200 ms timer runs whether it is shown or hidden, and
// hiding it leaves the music playing.
//
// The settings (section "Custom Settings") are written shortly after each
// change the user makes, not only when the dialog is hidden, so that a
// list built and never closed survives the end of the program.
class MusicDialog : public QDialog, private MusicOutput {
public:
    struct Setup {
        // Non-negative numbers for Random mode.
        std::function<int()> random;
        // Where the settings are read and written.
        std::function<std::string()> settingsFile = settingsFilePath;
    };

    // Hidden, transient for `owner`. Reads the start volume and the stored
    // list; a list stored switched on starts playing.
    MusicDialog(QWidget* owner, Setup setup);
    // Writes a pending change; the music ends with the player.
    ~MusicDialog() override;

    // What the sound effects and the list read.
    const MusicChoice& choice() const { return choice_; }

    // Writes the settings now: for the exit paths.
    void saveNow();

    // Add Music after the file dialog: appends the file with this path.
    // Refused (false) while music plays.
    bool addMusicFile(const std::string& path);
    // The 200 ms timer.
    void tick();

    const MusicPlayList& playList() const { return playList_; }
    const platform::MediaPlayer& player() const { return player_; }
    int volume() const { return volume_; }
    QPushButton* button(MusicControl id);
    CheckButton* checkButton(MusicControl id);
    SkinnedListCtrl& list() { return list_; }
    CustomSlider& volumeSlider() { return slider_; }

    // Enter does nothing; Escape and the close box hide the dialog.
    void accept() override {}
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // MusicOutput: what the play list asks of the player and the list.
    void openTrack(const std::string& path) override;
    void playTrack() override;
    void stopTrack() override;
    void clearSelection() override;
    void redrawRow(int row) override;
    void reportUnplayable(const std::string& path) override;

    void loadSettings();
    void chooseAddMusic();
    void removeMusic();
    void removeAll();
    void setMode(MusicPlayList::PlayMode mode);
    void setVolume(int volume);
    void changed();
    void showState();
    void showRows();
    void showChecks();
    void tellUnplayable();
    QWidget* messageOwner();

    Setup setup_;
    platform::MediaPlayer player_;
    int volume_ = 1000;
    // What the player has said since the last poll; dropped when another
    // file is opened.
    MusicPlayList::TrackNews news_ = MusicPlayList::TrackNews::None;
    MusicPlayList playList_;
    MusicChoice choice_;
    // Before the controls they frame, so those stay above them.
    std::array<QGroupBox, 3> groups_;
    std::array<CheckButton, 4> checks_;
    SkinnedListCtrl list_;
    std::array<QPushButton, 5> buttons_;
    CustomSlider slider_;
    QTimer pollTimer_, saveTimer_, messageTimer_;
    std::deque<std::string> unplayable_;  // files still to be named to the user
    bool telling_ = false;
};
