#include "ui/FishSettingsDialog.h"

#include "resources/ProgramImages.h"
#include "settings/FishCounts.h"
#include "ui/DialogUnits.h"
#include "ui/HelpPage.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

struct ButtonLayout {
    FishSettingsControl id;
    const char* caption;
    QRect place;  // dialog units
    bool visible;
};

// In member order: Clear, OK, Cancel, Random, Delete, Add. OK and Cancel
// stay hidden; Enter and Escape reach them.
const std::array<ButtonLayout, 6> buttonLayouts = {{
    {FishSettingsControl::Clear, "Clear", {217, 324, 27, 15}, true},
    {FishSettingsControl::Ok, "OK", {211, 209, 47, 21}, false},
    {FishSettingsControl::Cancel, "Cancel", {283, 209, 47, 21}, false},
    {FishSettingsControl::Random, "Random", {184, 324, 31, 15}, true},
    {FishSettingsControl::Delete, "Delete", {150, 324, 32, 15}, true},
    {FishSettingsControl::Add, "Add", {121, 324, 27, 15}, true},
}};

// The four buttons that change the counts, and their keys.
struct ActionButton {
    FishSettingsControl id;
    Qt::Key key;
    FishCountRules::Action action;
};

const std::array<ActionButton, 4> actionButtons = {{
    {FishSettingsControl::Add, Qt::Key_A, FishCountRules::Action::Add},
    {FishSettingsControl::Delete, Qt::Key_D, FishCountRules::Action::Delete},
    {FishSettingsControl::Random, Qt::Key_R, FishCountRules::Action::Random},
    {FishSettingsControl::Clear, Qt::Key_C, FishCountRules::Action::Clear},
}};

constexpr QColor pictureBackground{255, 255, 239};
// The counts are printed in the top-left corner of their cells.
constexpr int countSquare = 20;

// A sans serif narrow enough for the layout's button widths.
QFont dialogFont() {
    QFont font("DejaVu Sans");
    font.setPixelSize(10);
    return font;
}

// The counts stand out on the picture, in the heavier screen font.
QFont countFont() {
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

}  // namespace

FishSettingsDialog::FishSettingsDialog(QWidget* owner, FishPopulation& population,
                                       std::function<int()> random)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      population_(population), link_(helpLinkLabel, this), rules_(std::move(random)), total_(this) {
    setWindowTitle("Fish Settings - Marlune Aquarium Screensaver 1.0");
    setFont(dialogFont());
    setFixedSize(sansSerif8Units.width(334), sansSerif8Units.height(345));
    picture_ = programBitmap(BitmapId::SpeciesPicture);

    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const ButtonLayout& layout = buttonLayouts[i];
        IconButton& b = buttons_[i];
        b.setParent(this);
        b.setText(layout.caption);
        b.setGeometry(sansSerif8Units.rect(layout.place.x(), layout.place.y(), layout.place.width(),
                                           layout.place.height()));
        b.setVisible(layout.visible);
    }
    // Tab goes through them in the order they are seen, left to right.
    for (std::size_t i = 0; i < actionButtons.size(); ++i) {
        const ActionButton& action = actionButtons[i];
        connect(button(action.id), &QAbstractButton::clicked, this,
                [this, a = action.action] { apply(a); });
        if (i > 0) QWidget::setTabOrder(button(actionButtons[i - 1].id), button(action.id));
    }
    connect(button(FishSettingsControl::Ok), &QAbstractButton::clicked, this,
            &FishSettingsDialog::accept);
    connect(button(FishSettingsControl::Cancel), &QAbstractButton::clicked, this,
            &FishSettingsDialog::reject);

    link_.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    link_.setGeometry(sansSerif8Units.rect(9, 332, 113, 12));
    link_.setAddress(helpPageAddress());
    link_.attach();

    // Blue on the picture's own background colour.
    total_.setGeometry(sansSerif8Units.rect(252, 332, 81, 8));
    total_.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette colours = total_.palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 255));
    colours.setColor(QPalette::Window, pictureBackground);
    total_.setPalette(colours);
    total_.setAutoFillBackground(true);

    loadCounts();
    saveTimer_.setInterval(500);
    connect(&saveTimer_, &QTimer::timeout, this, &FishSettingsDialog::saveAndApply);
    saveTimer_.start();
    changed();
}

IconButton* FishSettingsDialog::button(FishSettingsControl id) {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttonLayouts[i].id == id) return &buttons_[i];
    return nullptr;
}

void FishSettingsDialog::loadCounts() { rules_.load(loadFishCounts()); }

void FishSettingsDialog::saveAndApply() {
    saveFishCounts(rules_.counts());
    applyFishCounts(population_, rules_.counts());
}

void FishSettingsDialog::apply(FishCountRules::Action action) {
    rules_.apply(action);
    changed();
}

// The label and the picture follow every change; the file and the tank on
// the next timer tick.
void FishSettingsDialog::changed() {
    total_.setText(QString::fromStdString(rules_.totalText()));
    update();
}

void FishSettingsDialog::accept() {
    saveAndApply();
    QDialog::accept();
}

void FishSettingsDialog::closeEvent(QCloseEvent* event) {
    saveAndApply();
    QDialog::closeEvent(event);
}

void FishSettingsDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);

    painter.setPen(Qt::black);
    painter.setFont(countFont());
    const FishCountRules::Counts swimming = rules_.swimming();
    for (int i = 0; i < kSpeciesCount; ++i) {
        const FishCountRules::Cell cell = FishCountRules::cellRect(i);
        painter.drawText(QRect(cell.left + 2, cell.top + 2, cell.right - cell.left - 4, countSquare),
                         Qt::AlignLeft | Qt::AlignTop, QString::number(swimming[i]));
    }

    // The mark inverts what is under it, so it shows on any fish.
    if (!rules_.hasSpeciesSelected()) return;
    const FishCountRules::Cell cell = FishCountRules::cellRect(rules_.selected());
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top));
}

void FishSettingsDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        rules_.select(p.x(), p.y());
        update();
    }
    QDialog::mousePressEvent(event);
}

void FishSettingsDialog::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) apply(FishCountRules::Action::Add);
    else if (event->button() == Qt::RightButton) apply(FishCountRules::Action::Delete);
}

// Enter is OK: the buttons draw no focus mark, so it cannot mean "press
// the button that has the focus" (Space does that). Escape is Cancel.
void FishSettingsDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FishSettingsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QWindow* window = windowHandle()) window->installEventFilter(this);
    keepButtonsOnScreen();
}

// On a screen lower or narrower than the window (640 x 480), its bottom
// right, where OK and the count are, stays on the screen: the picture's top
// rows give way first, since Enter and Escape close the window anyway.
void FishSettingsDialog::keepButtonsOnScreen() {
    const QScreen* shownOn = screen();
    if (!shownOn) return;
    const QRect room = shownOn->availableGeometry();
    const QRect frame = frameGeometry();
    QPoint at = frame.topLeft();
    if (frame.bottom() > room.bottom()) at.setY(room.bottom() - frame.height() + 1);
    if (frame.right() > room.right()) at.setX(room.right() - frame.width() + 1);
    if (frame.width() <= room.width()) at.setX(std::max(at.x(), room.left()));
    if (frame.height() <= room.height()) at.setY(std::max(at.y(), room.top()));
    if (at != frame.topLeft()) move(at);
}

// A, D, R and C work whichever control has the focus.
bool FishSettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            for (const ActionButton& action : actionButtons) {
                if (key->key() != action.key) continue;
                apply(action.action);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
