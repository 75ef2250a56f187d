/*
 * Builds the Custom Background dialog from fixed layouts in dialog units and wires its controls to
 * a BackgroundCycling, which holds the rules. Pictures from Add Image or the stored settings go to
 * the loader by ticket. Finished decodes come back through picturesDecoded(), wait in decoded_,
 * and are uploaded one per event-loop turn inside setup_.runWithContext before pictureReady()
 * takes them. User changes call changed(), which schedules one save; reject() and the destructor
 * write at once. A 200 ms timer drives the cycle and refreshes the rows.
 */
#include "ui/BackgroundDialog.h"

#include "assets/TextureLevels.h"
#include "assets/UserPicture.h"
#include "assets/UserPictureFilter.h"
#include "platform/MessageBox.h"
#include "platform/ProfileFile.h"
#include "resources/ProgramImages.h"
#include "resources/ProgramName.h"
#include "ui/DialogUnits.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <cstdio>

namespace {

// One control's place: which control, its text and its rectangle in dialog units.
struct ControlLayout {
    BackgroundControl id;
    const char* text;
    QRect units;  // dialog units
};

struct LabelLayout {
    const char* text;
    QRect units;  // dialog units
};

// The layout in dialog units, each kind in member order.
const std::array<ControlLayout, 3> buttonLayouts = {{
    {BackgroundControl::RemoveAll, "Remove All", {119, 117, 50, 11}},
    {BackgroundControl::RemoveImage, "Remove Image", {63, 117, 51, 11}},
    {BackgroundControl::AddImage, "Add Image", {7, 117, 50, 11}},
}};
// The check boxes carry no text; their captions are the separate labels below.
const std::array<ControlLayout, 4> checkLayouts = {{
    {BackgroundControl::Random, "", {199, 12, 10, 9}},
    {BackgroundControl::RepeatAll, "", {147, 12, 10, 9}},
    {BackgroundControl::RepeatOne, "", {94, 12, 10, 9}},
    {BackgroundControl::OwnImage, "", {8, 10, 9, 10}},
}};
// Captions only, with no control id; the constructor places them and connects nothing to them.
const std::array<LabelLayout, 6> labelLayouts = {{
    {"Use your own image", {20, 13, 73, 11}},
    {"Repeat One", {104, 13, 41, 9}},
    {"Repeat All", {160, 13, 34, 8}},
    {"Random ", {209, 13, 30, 8}},
    {"Interval", {176, 119, 27, 9}},
    {"S", {231, 119, 8, 8}},
}};
constexpr QRect listPlace{7, 23, 251, 87};
constexpr QRect intervalPlace{204, 118, 24, 12};
constexpr QSize dialogSize{265, 135};

constexpr QColor listBackground{207, 184, 130};
constexpr QColor listText{0, 0, 255};
// Pixel widths, not dialog units; the header's fixed resize mode keeps them.
constexpr int pathColumnWidth = 430, stateColumnWidth = 50;

// Converts a rectangle in dialog units to pixels through systemFontUnits, one coordinate at a
// time.
QRect pixels(const QRect& units) {
    return systemFontUnits.rect(units.x(), units.y(), units.width(), units.height());
}

// In place of the "System" font: a plain sans serif that fits the layout's
// labels.
QFont dialogFont() {
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    return font;
}

// Compression is taken as available unless runWithContext exists and the check run inside it says
// otherwise; the decoder is sized to the screen and the surface's aspect.
PictureLoader::Decoder decoderFor(const BackgroundDialog::Setup& setup) {
    bool compress = true;
    if (setup.runWithContext) setup.runWithContext([&] { compress = textureCompressionAvailable(); });
    return PictureLoader::userPictures(setup.screen.width(), setup.screen.height(), setup.surfaceAspect,
                                       compress);
}

}  // namespace

// Without setup_.random the rules get a source that always returns 0, so Random mode always picks
// the first picture.
BackgroundDialog::BackgroundDialog(QWidget* owner, Setup setup)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      setup_(std::move(setup)), cycling_(setup_.random ? setup_.random : [] { return 0; }),
      list_(this), interval_(this), loader_(decoderFor(setup_)) {
    setWindowTitle("Custom Background - Marlune Aquarium Screensaver 1.0");
    setModal(false);
    setFont(dialogFont());
    // The fixed size is the layout's 265 by 135 dialog units turned into pixels.
    setFixedSize(systemFontUnits.width(dialogSize.width()),
                 systemFontUnits.height(dialogSize.height()));

    // buttons_[i] takes its text and place from buttonLayouts[i]; checks_ and labels_ follow their
    // tables the same way.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i].setParent(this);
        buttons_[i].setText(buttonLayouts[i].text);
        buttons_[i].setGeometry(pixels(buttonLayouts[i].units));
    }
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        checks_[i].setParent(this);
        checks_[i].setGeometry(pixels(checkLayouts[i].units));
        checks_[i].setColours(QColor(0, 255, 0), QColor(0, 0, 0));
    }
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        labels_[i].setParent(this);
        labels_[i].setText(labelLayouts[i].text);
        labels_[i].setGeometry(pixels(labelLayouts[i].units));
        labels_[i].setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // The icons are 32 pixels; the switch's box is not. They are drawn at
    // its top, right of a 3-pixel margin.
    CheckButton& own = *checkButton(BackgroundControl::OwnImage);
    const int iconSide = std::min(own.width() - 3, own.height());
    auto icon = [&](IconId id) {
        return programIcon(id).scaled(iconSide, iconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    };
    own.setIcons(icon(IconId::CheckOn), icon(IconId::CheckOff));

    list_.setGeometry(pixels(listPlace));
    list_.setColumnCount(2);
    list_.setHorizontalHeaderLabels({"Backgrounds Directory", "State"});
    list_.horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    list_.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list_.horizontalHeader()->setHighlightSections(false);
    list_.setColumnWidth(0, pathColumnWidth);
    list_.setColumnWidth(1, stateColumnWidth);
    list_.verticalHeader()->hide();
    list_.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are the font's line height plus 4 pixels, fixed so they never resize.
    list_.verticalHeader()->setDefaultSectionSize(list_.fontMetrics().height() + 4);
    list_.setShowGrid(true);
    list_.setSelectionBehavior(QAbstractItemView::SelectRows);
    list_.setSelectionMode(QAbstractItemView::SingleSelection);
    // Items cannot be edited; rows are selected whole, one at a time.
    list_.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_.setWordWrap(false);
    // Long paths keep their file names in view.
    list_.setTextElideMode(Qt::ElideMiddle);
    QPalette colours = list_.palette();
    colours.setColor(QPalette::Base, listBackground);
    colours.setColor(QPalette::Text, listText);
    list_.setPalette(colours);

    interval_.setGeometry(pixels(intervalPlace));
    // Digits only; an empty field also passes the validator.
    interval_.setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), &interval_));

    connect(button(BackgroundControl::AddImage), &QAbstractButton::clicked, this,
            &BackgroundDialog::chooseAddImage);
    connect(button(BackgroundControl::RemoveImage), &QAbstractButton::clicked, this,
            &BackgroundDialog::removeImage);
    connect(button(BackgroundControl::RemoveAll), &QAbstractButton::clicked, this,
            &BackgroundDialog::removeAll);
    // The switch has already toggled itself, so only the rules and the rows are updated before a
    // save is scheduled.
    connect(&own, &QAbstractButton::clicked, this, [this](bool checked) {
        cycling_.setOwnImage(checked);
        showRows();
        changed();
    });
    connect(checkButton(BackgroundControl::RepeatOne), &QAbstractButton::clicked, this,
            [this] { setMode(BackgroundCycling::RepeatOne); });
    connect(checkButton(BackgroundControl::RepeatAll), &QAbstractButton::clicked, this,
            [this] { setMode(BackgroundCycling::RepeatAll); });
    connect(checkButton(BackgroundControl::Random), &QAbstractButton::clicked, this,
            [this] { setMode(BackgroundCycling::Random); });
    // Acts on the first selected item's row; with nothing selected the double-click does nothing.
    // No save follows, since the choice is not stored.
    connect(&list_, &QTableWidget::cellDoubleClicked, this, [this] {
        const QList<QTableWidgetItem*> selected = list_.selectedItems();
        if (selected.isEmpty()) return;
        cycling_.choose(selected.first()->row());
        showRows();
    });
    // textEdited fires only on typing, not on setText(), so loading the settings schedules no
    // save.
    connect(&interval_, &QLineEdit::textEdited, this, [this](const QString& text) {
        cycling_.setIntervalText(text.toStdString());
        changed();
    });

    // A change is written once the event loop is back, so a burst of them
    // costs one write.
    saveTimer_.setSingleShot(true);
    saveTimer_.setInterval(0);
    connect(&saveTimer_, &QTimer::timeout, this, &BackgroundDialog::saveNow);
    uploadTimer_.setSingleShot(true);
    uploadTimer_.setInterval(0);
    connect(&uploadTimer_, &QTimer::timeout, this, &BackgroundDialog::uploadNext);
    // The loader's notice only moves finished decodes into decoded_; uploads run from
    // uploadTimer_.
    loader_.notify(this, [this] { picturesDecoded(); });

    // Loaded before the tick timer starts, so the first tick already sees the stored list and
    // mode.
    loadSettings();
    tickTimer_.setInterval(BackgroundCycling::kTickMilliseconds);
    connect(&tickTimer_, &QTimer::timeout, this, &BackgroundDialog::tick);
    tickTimer_.start();
}

BackgroundDialog::~BackgroundDialog() {
    // A save still waiting for the event loop is written before the dialog goes.
    if (saveTimer_.isActive()) saveNow();
}

IconButton* BackgroundDialog::button(BackgroundControl id) {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttonLayouts[i].id == id) return &buttons_[i];
    return nullptr;
}

CheckButton* BackgroundDialog::checkButton(BackgroundControl id) {
    for (std::size_t i = 0; i < checks_.size(); ++i)
        if (checkLayouts[i].id == id) return &checks_[i];
    return nullptr;
}

void BackgroundDialog::loadSettings() {
    const platform::ProfileFile file(setup_.settingsFile());
    const BackgroundSettings stored = readBackgroundSettings(
        [&](const std::string& key) { return file.readString(kImageSection, key); });
    // The rows are shown before the decodes are queued, and each refused path gets its own message
    // box.
    const std::vector<BackgroundCycling::Addition> additions = cycling_.loadSettings(stored);
    interval_.setText(QString::fromStdString(cycling_.intervalText()));
    showChecks();
    showRows();
    for (const BackgroundCycling::Addition& addition : additions) load(addition);
}

void BackgroundDialog::saveNow() {
    // Stopping the timer lets a direct call stand in for a pending one, so the file is not written
    // twice.
    saveTimer_.stop();
    const std::string path = setup_.settingsFile();
    // A failed write is only reported on stderr; the rules' state is kept as it is.
    if (!platform::writeProfileStrings(path, kImageSection, backgroundSettingsEntries(cycling_.settings())))
        std::fprintf(stderr, "marlune: the pictures' settings could not be written to %s\n", path.c_str());
}

void BackgroundDialog::changed() {
    // A pending save already covers this change.
    if (!saveTimer_.isActive()) saveTimer_.start();
}

void BackgroundDialog::addPictureFile(const std::string& path) {
    load(cycling_.addPicture(path));
    showRows();
    changed();
}

void BackgroundDialog::chooseAddImage() {
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), kUserPictureFilter, nullptr,
                                                      QFileDialog::HideNameFilterDetails);
    // An empty path means the file dialog was cancelled.
    if (!path.isEmpty()) addPictureFile(path.toStdString());
}

// A refusal is shown at once; a picture taken goes to the workers.
void BackgroundDialog::load(const BackgroundCycling::Addition& addition) {
    if (addition.ticket == 0) {
        platform::showMessage(addition.refusal, programName, messageOwner());
        return;
    }
    loader_.load(addition.ticket, addition.path);
}

void BackgroundDialog::picturesDecoded() {
    for (PictureLoader::Decoded& picture : loader_.takeFinished()) decoded_.push_back(std::move(picture));
    // The timer is started only when idle, so several notices still upload through one chain.
    if (!decoded_.empty() && !uploadTimer_.isActive()) uploadTimer_.start();
}

// One picture per turn of the event loop, so that a frame waits for one
// upload at most.
void BackgroundDialog::uploadNext() {
    if (decoded_.empty()) return;
    const PictureLoader::Decoded picture = std::move(decoded_.front());
    decoded_.pop_front();
    // Restarted before the work below, so the rest of the queue keeps moving even when this
    // picture returns early.
    if (!decoded_.empty()) uploadTimer_.start();

    if (!listed(picture.ticket)) return;  // removed while it decoded
    // An empty texture means the decode failed.
    if (picture.texture.empty()) {
        failed(picture.ticket);
        return;
    }
    GLuint texture = 0;
    // Without runWithContext nothing is uploaded, and texture stays 0, which counts as a failure.
    if (setup_.runWithContext) setup_.runWithContext([&] { texture = uploadTextureLevels(picture.texture); });
    if (texture == 0) {
        failed(picture.ticket);
        return;
    }
    // A texture the rules do not take is deleted at once.
    if (!cycling_.pictureReady(picture.ticket, texture)) release(texture);
    showRows();
}

void BackgroundDialog::failed(BackgroundCycling::Ticket ticket) {
    // A stored picture that cannot be read now (a drive not mounted yet)
    // stays in the file until the user changes the list.
    bool stored = false;
    // Read before pictureFailed() erases the picture, since the flag decides below whether to
    // save.
    for (const BackgroundCycling::Picture& p : cycling_.pictures())
        if (p.ticket == ticket) stored = p.fromSettings;
    const std::optional<std::string> message = cycling_.pictureFailed(ticket);
    showRows();
    // nullopt means the picture was already gone, so there is no message and no save.
    if (!message) return;
    if (!stored) changed();
    platform::showMessage(*message, programName, messageOwner());
}

// Over the dialog when it is shown, else over the aquarium.
QWidget* BackgroundDialog::messageOwner() { return isVisible() ? this : parentWidget(); }

bool BackgroundDialog::listed(BackgroundCycling::Ticket ticket) const {
    for (const BackgroundCycling::Picture& p : cycling_.pictures())
        if (p.ticket == ticket) return true;
    return false;
}

void BackgroundDialog::release(GLuint texture) {
    // 0 means the picture had no texture yet, so there is nothing to delete.
    if (texture == 0) return;
    if (setup_.runWithContext) setup_.runWithContext([&] { releaseUserPicture(texture); });
    // textureReleased, when set, hears of the name only after the texture is deleted.
    if (setup_.textureReleased) setup_.textureReleased(texture);
}

void BackgroundDialog::removeImage() {
    const QList<QTableWidgetItem*> selected = list_.selectedItems();
    // -1 when nothing is selected; the rules then still make the first picture the one shown.
    release(cycling_.removePicture(selected.isEmpty() ? -1 : selected.first()->row()));
    // As with a deleted item, nothing is selected after it.
    list_.clearSelection();
    showRows();
    changed();
}

void BackgroundDialog::removeAll() {
    for (const std::uint32_t texture : cycling_.removeAll()) release(texture);
    showRows();
    changed();
}

void BackgroundDialog::releaseTextures() {
    // No save: the paths are unchanged and are written as they are.
    for (const std::uint32_t texture : cycling_.takeTextures()) release(texture);
    showRows();
}

void BackgroundDialog::setMode(BackgroundCycling::Mode mode) {
    cycling_.setMode(mode);
    showChecks();
    changed();
}

void BackgroundDialog::tick() {
    cycling_.tick();
    // Rows are refreshed every tick so the State column follows the cycle.
    showRows();
}

void BackgroundDialog::reject() {
    // Closing the dialog writes the settings whether or not a change is pending.
    saveNow();
    QDialog::reject();
}

void BackgroundDialog::keyPressEvent(QKeyEvent* event) {
    // Return and Enter are accepted here and never reach QDialog, whose own handling could press a
    // button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void BackgroundDialog::showChecks() {
    checkButton(BackgroundControl::OwnImage)->setCheck(cycling_.ownImage(), false);
    checkButton(BackgroundControl::RepeatOne)
        ->setCheck(cycling_.modeChecked(BackgroundCycling::RepeatOne), false);
    checkButton(BackgroundControl::RepeatAll)
        ->setCheck(cycling_.modeChecked(BackgroundCycling::RepeatAll), false);
    checkButton(BackgroundControl::Random)
        ->setCheck(cycling_.modeChecked(BackgroundCycling::Random), false);
}

// The rows as the rules hold them; items are only touched where their text
// changes, so the selection and the scroll position stay.
void BackgroundDialog::showRows() {
    const std::vector<BackgroundCycling::Picture>& pictures = cycling_.pictures();
    // setRowCount runs only when the size differs; cells of new rows have no items until they are
    // created below.
    if (list_.rowCount() != int(pictures.size())) list_.setRowCount(int(pictures.size()));
    for (int row = 0; row < int(pictures.size()); ++row) {
        const QString texts[2] = {QString::fromStdString(pictures[row].path),
                                  BackgroundCycling::stateText(pictures[row])};
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem* item = list_.item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                // Selectable and enabled but not editable.
                item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
                item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
                list_.setItem(row, column, item);
            }
            if (item->text() != texts[column]) item->setText(texts[column]);
        }
    }
}
