/*
 * The Custom Music dialog lays out its controls from dialog-unit tables and reads the "Custom
 * Settings" section into a MusicPlayList, which is built over the dialog itself and decides what
 * plays. The player's ended and failed reports are only recorded in news_. The 200 ms tick hands
 * them to the play list together with the position, then refreshes every control and the published
 * MusicChoice through showState. Each change schedules one write through a zero-interval
 * single-shot timer, while reject and the destructor write at once.
 */
#include "ui/MusicDialog.h"

#include "platform/MessageBox.h"
#include "platform/ProfileFile.h"
#include "resources/ProgramImages.h"
#include "resources/ProgramName.h"
#include "ui/DialogUnits.h"
#include "ui/MusicSettings.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSettings>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

struct ControlLayout {
    MusicControl id;
    const char* text;
    QRect units;  // dialog units
};

struct GroupLayout {
    const char* text;
    QRect units;  // dialog units
};

// The layout in dialog units.
const std::array<GroupLayout, 3> groupLayouts = {{
    {"Use your own music", {10, 10, 79, 22}},
    {"Play Modes", {95, 10, 212, 22}},
    {"Volume", {270, 113, 38, 26}},
}};
// The order here is the order of checks_. checkButton finds a control by looking up its id in this
// table, so the two must stay in step.
const std::array<ControlLayout, 4> checkLayouts = {{
    {MusicControl::OnOff, "On/Off", {17, 19, 54, 12}},
    {MusicControl::RepeatAll, "Repeat All", {186, 20, 53, 8}},
    {MusicControl::Random, "Random ", {262, 20, 41, 8}},
    {MusicControl::RepeatOne, "Repeat One", {100, 20, 58, 8}},
}};
// The same holds for buttons_. button() returns the entry at the matching index, and nullptr for
// an id that is not listed, such as OnOff.
const std::array<ControlLayout, 5> buttonLayouts = {{
    {MusicControl::AddMusic, "Add Music", {270, 44, 38, 11}},
    {MusicControl::Remove, "Remove", {270, 57, 38, 11}},
    {MusicControl::RemoveAll, "Remove All", {270, 70, 38, 11}},
    {MusicControl::Play, "Play", {270, 83, 38, 11}},
    {MusicControl::Stop, "Stop", {270, 97, 38, 11}},
}};
// At 2 pixels per unit this list is 500 pixels wide, the same as listColumnWidth, so its single
// column fills it.
constexpr QRect listPlace{15, 44, 250, 95};
constexpr QRect sliderPlace{271, 122, 33, 13};
// At 2 pixels per unit this gives a fixed 634 by 302 pixel dialog.
constexpr QSize dialogSize{317, 151};

constexpr QColor listBackground{207, 184, 130};
constexpr int listColumnWidth = 500;

// The file dialog's filter: the kinds the list was made for, then the
// other sounds the media player plays. Only the captions show.
constexpr char musicFileFilter[] =
    "(*.mp3;*.wav;*.mpeg) (*.mp3 *.wav *.mpeg);;"
    "(*.mp3;*.wav;*.mpeg;*.ogg;*.oga;*.opus;*.flac;*.m4a;*.aac) "
    "(*.mp3 *.wav *.mpeg *.ogg *.oga *.opus *.flac *.m4a *.aac)";

// Uses 2 pixels per unit in each direction: {271, 122, 33, 13} becomes {542, 244, 66, 26}.
QRect pixels(const QRect& units) {
    return systemFontUnits.rect(units.x(), units.y(), units.width(), units.height());
}

// In place of the "System" font: a plain sans serif that fits the layout's
// captions.
QFont dialogFont() {
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    return font;
}

// The application profile's "Settings"/"Volume", read once; the program
// never writes it.
int storedVolume() {
    const QSettings profile(profileOrganisation, programName);
    bool number = false;
    const int volume = profile.value("Settings/Volume", 1000).toInt(&number);
    // A missing key gives 1000, text that is not a number also gives 1000, and 1500 is clamped to
    // 1000. This is the same range as the slider's.
    return number ? std::clamp(volume, 0, 1000) : 1000;
}

// Section "Custom Settings" as entries for musicSettingsFrom: the switches,
// the count, and the paths the count names that are there. Every path key
// takes at least "MusicListN=" in the file, which bounds the keys worth
// looking for whatever the count says.
MusicSettings readMusicSettings(const std::string& path) {
    const platform::ProfileFile file(path);
    SettingsEntries entries;
    auto take = [&](const std::string& key) {
        // Only keys present in the file become entries, so an absent key produces no entry at all.
        if (const auto value = file.value(kMusicSection, key)) entries.emplace_back(key, *value);
    };
    for (const char* key : {"RandomMusic", "CycMusic", "RepeatMusic", "OwnMusic", "MusicSum"}) take(key);

    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    // "MusicList0=" is eleven characters, so a 2200-byte file can hold at most 200 path keys. The
    // bound is also capped at 1 << 20, and a size that cannot be read allows none.
    const long most = error ? 0 : long(std::min<std::uintmax_t>(bytes / 11, 1u << 20));
    // atol reads text that is not a number as 0, and a negative count runs the loop zero times.
    const long count = std::atol(file.readString(kMusicSection, "MusicSum").c_str());
    for (long i = 0; i < std::min(count, most); ++i) take("MusicList" + std::to_string(i));
    return musicSettingsFrom(entries);
}

}  // namespace

MusicDialog::MusicDialog(QWidget* owner, Setup setup)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      setup_(std::move(setup)),
      playList_(*this, setup_.random ? setup_.random : [] { return std::rand(); }),
      list_([this] { return playList_.playingRow(); }, this) {
    setWindowTitle("Custom Music - Marlune Aquarium Screensaver 1.0");
    setModal(false);
    setFont(dialogFont());
    setFixedSize(systemFontUnits.width(dialogSize.width()),
                 systemFontUnits.height(dialogSize.height()));

    for (std::size_t i = 0; i < groups_.size(); ++i) {
        groups_[i].setParent(this);
        groups_[i].setTitle(groupLayouts[i].text);
        groups_[i].setGeometry(pixels(groupLayouts[i].units));
    }
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        checks_[i].setParent(this);
        checks_[i].setText(checkLayouts[i].text);
        checks_[i].setGeometry(pixels(checkLayouts[i].units));
        checks_[i].setColours(QColor(0, 255, 0), QColor(0, 0, 0));
    }
    // The icons are 32 pixels, the switch's box less high: they are drawn
    // at its height.
    CheckButton& onOff = *checkButton(MusicControl::OnOff);
    // Scales each 32-pixel icon down to a square of the switch's height, keeping its aspect ratio.
    auto icon = [&](IconId id) {
        return programIcon(id).scaled(onOff.height(), onOff.height(), Qt::KeepAspectRatio,
                                      Qt::SmoothTransformation);
    };
    onOff.setIcons(icon(IconId::CheckOn), icon(IconId::CheckOff));

    list_.setGeometry(pixels(listPlace));
    list_.setHorizontalHeaderLabels({"Music List"});
    QHeaderView* header = list_.horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    list_.setColumnWidth(0, listColumnWidth);
    list_.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at the font's height plus 4 pixels, so they do not resize to fit their
    // content.
    list_.verticalHeader()->setDefaultSectionSize(list_.fontMetrics().height() + 4);
    list_.setShowGrid(true);
    QPalette colours = list_.palette();
    colours.setColor(QPalette::Base, listBackground);
    colours.setColor(QPalette::Text, SkinnedListCtrl::textColour);
    list_.setPalette(colours);

    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i].setParent(this);
        buttons_[i].setText(buttonLayouts[i].text);
        buttons_[i].setGeometry(pixels(buttonLayouts[i].units));
        // Enter presses no button here, not even the one with the focus.
        buttons_[i].setAutoDefault(false);
    }

    slider_.setParent(this);
    slider_.setGeometry(pixels(sliderPlace));
    slider_.setTickPosition(QSlider::NoTicks);
    slider_.setRange(0, 1000);
    slider_.setPageStep(200);  // a fifth of the range, as track bars page

    // The stored volume goes to the player and to the slider. valueChanged is connected to
    // setVolume only further down, so setValue here just moves the thumb.
    volume_ = storedVolume();
    player_.setVolume(volume_);
    slider_.setValue(volume_);
    player_.setEndedHandler([this] {
        // Ended does not overwrite a Failed that is still waiting, while Failed always overwrites.
        // A file that fails and then ends is therefore reported as failed.
        if (news_ == MusicPlayList::TrackNews::None) news_ = MusicPlayList::TrackNews::Ended;
    });
    player_.setFailedHandler([this](const std::string&) { news_ = MusicPlayList::TrackNews::Failed; });

    connect(button(MusicControl::AddMusic), &QPushButton::clicked, this,
            &MusicDialog::chooseAddMusic);
    connect(button(MusicControl::Remove), &QPushButton::clicked, this, &MusicDialog::removeMusic);
    connect(button(MusicControl::RemoveAll), &QPushButton::clicked, this, &MusicDialog::removeAll);
    connect(button(MusicControl::Play), &QPushButton::clicked, this, [this] {
        // The first selected row picks the track. showState then refreshes the buttons and the
        // published choice, and changed schedules a write.
        playList_.playClicked(list_.firstSelectedRow());
        showState();
        changed();
    });
    connect(button(MusicControl::Stop), &QPushButton::clicked, this, [this] {
        playList_.stopClicked();
        // Stopping changes no stored setting, so it schedules no write.
        showState();
    });
    connect(&onOff, &QAbstractButton::clicked, this, [this](bool checked) {
        playList_.onOffClicked(checked, list_.firstSelectedRow());
        showState();
        changed();
    });
    connect(checkButton(MusicControl::RepeatOne), &QAbstractButton::clicked, this,
            [this] { setMode(MusicPlayList::PlayMode::RepeatOne); });
    connect(checkButton(MusicControl::RepeatAll), &QAbstractButton::clicked, this,
            [this] { setMode(MusicPlayList::PlayMode::RepeatAll); });
    connect(checkButton(MusicControl::Random), &QAbstractButton::clicked, this,
            [this] { setMode(MusicPlayList::PlayMode::Random); });
    connect(&list_, &QTableWidget::cellDoubleClicked, this, [this] {
        playList_.doubleClicked(list_.firstSelectedRow());
        showState();
    });
    connect(&slider_, &QSlider::valueChanged, this, &MusicDialog::setVolume);

    // A change is written once the event loop is back, so a burst of them
    // costs one write.
    saveTimer_.setSingleShot(true);
    // With an interval of 0 the timer fires as soon as control returns to the event loop.
    saveTimer_.setInterval(0);
    connect(&saveTimer_, &QTimer::timeout, this, &MusicDialog::saveNow);
    // Messages wait until the play list has finished deciding.
    messageTimer_.setSingleShot(true);
    messageTimer_.setInterval(0);
    connect(&messageTimer_, &QTimer::timeout, this, &MusicDialog::tellUnplayable);

    // Loaded after the timers are wired and before polling starts, so the first tick already sees
    // the stored list.
    loadSettings();
    pollTimer_.setInterval(200);
    connect(&pollTimer_, &QTimer::timeout, this, &MusicDialog::tick);
    pollTimer_.start();
}

MusicDialog::~MusicDialog() {
    // Only a change still waiting for its timer is written.
    if (saveTimer_.isActive()) saveNow();
    // With the handlers cleared, the player no longer writes news_ into a dialog that is being
    // destroyed.
    player_.setEndedHandler(nullptr);
    player_.setFailedHandler(nullptr);
}

QPushButton* MusicDialog::button(MusicControl id) {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttonLayouts[i].id == id) return &buttons_[i];
    return nullptr;
}

CheckButton* MusicDialog::checkButton(MusicControl id) {
    for (std::size_t i = 0; i < checks_.size(); ++i)
        if (checkLayouts[i].id == id) return &checks_[i];
    return nullptr;
}

void MusicDialog::loadSettings() {
    // settingsFile is called on every load and save, so the path is looked up afresh each time.
    playList_.load(readMusicSettings(setup_.settingsFile()));
    showState();
}

void MusicDialog::saveNow() {
    // The timer is stopped first, so a direct write, such as the one from reject, is not repeated
    // by a timeout that is still pending.
    saveTimer_.stop();
    const std::string path = setup_.settingsFile();
    // A failed write is reported only on standard error. The play list in memory stays as it is,
    // and the next change tries the write again.
    if (!platform::writeProfileStrings(path, kMusicSection, musicSettingsEntries(playList_.settings())))
        std::fprintf(stderr, "marlune: the music settings could not be written to %s\n", path.c_str());
}

void MusicDialog::changed() {
    // Changes made while the timer is pending do not restart it, so a burst of them within one
    // pass of the event loop costs a single write.
    if (!saveTimer_.isActive()) saveTimer_.start();
}

bool MusicDialog::addMusicFile(const std::string& path) {
    // A row is appended only when the play list accepts the path, which keeps table rows and
    // play-list entries at the same indices.
    if (!playList_.add(path)) return false;
    list_.appendRow(QString::fromStdString(path));
    showState();
    changed();
    return true;
}

void MusicDialog::chooseAddMusic() {
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), musicFileFilter, nullptr,
                                                      QFileDialog::HideNameFilterDetails);
    // An empty path means the file dialog was cancelled.
    if (!path.isEmpty()) addMusicFile(path.toStdString());
}

void MusicDialog::removeMusic() {
    const int selected = list_.firstSelectedRow();
    switch (playList_.remove(selected)) {
    case MusicPlayList::RemoveResult::NothingSelected:
        platform::showMessage("Please select an item from the music list!", programName, this);
        return;
    case MusicPlayList::RemoveResult::NotWhilePlaying:
        // Removing during playback is refused without a message.
        return;
    case MusicPlayList::RemoveResult::Removed:
        // The row takes the selection with it: Qt would pass it on.
        list_.removeRow(selected);
        list_.clearSelection();
        showState();
        changed();
        return;
    }
}

void MusicDialog::removeAll() {
    // The same flag disables Remove All in showState. This check also covers a call that arrives
    // while the button is disabled.
    if (!playList_.editingEnabled()) return;
    playList_.removeAll();
    list_.setRowCount(0);
    showState();
    changed();
}

void MusicDialog::setMode(MusicPlayList::PlayMode mode) {
    playList_.setPlayMode(mode);
    showChecks();
    changed();
}

void MusicDialog::setVolume(int volume) {
    volume_ = volume;
    // Kept in volume_ so that openTrack can apply it again to each file it opens.
    player_.setVolume(volume);
}

void MusicDialog::tick() {
    // news_ is reset before poll runs, so a report the player makes during poll waits for the next
    // tick and is not lost.
    const MusicPlayList::TrackNews news = news_;
    news_ = MusicPlayList::TrackNews::None;
    playList_.poll(player_.position(), news);
    showState();
}

void MusicDialog::reject() {
    // Escape and the close box end here, so hiding the dialog writes any pending change at once.
    saveNow();
    QDialog::reject();
}

void MusicDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepted and not passed on, so QDialog's default-button handling never sees Enter.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MusicDialog::openTrack(const std::string& path) {
    // Any Ended or Failed still waiting concerns the file being replaced, and it must not reach
    // the play list as news about the new one.
    news_ = MusicPlayList::TrackNews::None;  // about the file closed
    player_.open(path);
    player_.seekToStart();
    // The slider's volume is set again on the newly opened file.
    player_.setVolume(volume_);
}

void MusicDialog::playTrack() { player_.play(); }

void MusicDialog::stopTrack() { player_.stop(); }

void MusicDialog::clearSelection() { list_.clearSelection(); }

void MusicDialog::redrawRow(int row) { list_.redrawRow(row); }

void MusicDialog::reportUnplayable(const std::string& path) {
    unplayable_.push_back(path);
    // The box is deferred until the play list's current call has returned. Paths queued before the
    // timer fires are shown in turn by a single call.
    if (!messageTimer_.isActive()) messageTimer_.start();
}

// One box at a time; a file that fails while one is open is named after it.
void MusicDialog::tellUnplayable() {
    // A call that arrives while a box is already up returns at once. The loop below still shows
    // the path that call queued, because it runs until the queue is empty.
    if (telling_) return;
    telling_ = true;
    while (!unplayable_.empty()) {
        const std::string path = unplayable_.front();
        unplayable_.pop_front();
        platform::showMessage("This music file cannot be played: " + path, programName,
                              messageOwner());
    }
    telling_ = false;
}

// Over the dialog when it is shown, else over the aquarium.
QWidget* MusicDialog::messageOwner() { return isVisible() ? this : parentWidget(); }

void MusicDialog::showState() {
    showRows();
    showChecks();
    const bool editing = playList_.editingEnabled();
    for (MusicControl id : {MusicControl::AddMusic, MusicControl::Remove, MusicControl::RemoveAll,
                            MusicControl::Play})
        button(id)->setEnabled(editing);
    // choice_ is what the sound service and the list's drawing read. It is refreshed on every
    // showState, including each 200 ms tick.
    choice_.customMusicOn = playList_.customMusicOn();
    choice_.playingRow = playList_.playingRow();
}

void MusicDialog::showChecks() {
    checkButton(MusicControl::OnOff)->setCheck(playList_.musicOn(), false);
    const MusicPlayList::PlayMode mode = playList_.playMode();
    checkButton(MusicControl::RepeatOne)
        ->setCheck(mode == MusicPlayList::PlayMode::RepeatOne, false);
    checkButton(MusicControl::RepeatAll)
        ->setCheck(mode == MusicPlayList::PlayMode::RepeatAll, false);
    checkButton(MusicControl::Random)->setCheck(mode == MusicPlayList::PlayMode::Random, false);
}

// The rows as the play list holds them. Edits change the rows themselves,
// so this only rebuilds a list that has gone out of step.
void MusicDialog::showRows() {
    const std::vector<std::string>& paths = playList_.paths();
    bool same = list_.rowCount() == int(paths.size());
    for (int row = 0; same && row < int(paths.size()); ++row) {
        const QTableWidgetItem* item = list_.item(row, 0);
        // A missing item counts as a difference.
        same = item && item->text() == QString::fromStdString(paths[std::size_t(row)]);
    }
    if (same) return;
    // Rebuilt from scratch: with rows "a", "b" and paths "a", "c", both rows are removed and "a",
    // "c" are appended.
    list_.setRowCount(0);
    for (const std::string& path : paths) list_.appendRow(QString::fromStdString(path));
}
