#include "ui/FishSettingsDialog.h"

#include "resources/ProgramImages.h"
#include "settings/FishCounts.h"
#include "ui/DialogUnits.h"
#include "ui/HelpPage.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

struct ButtonSpec {
    int id;
    const char* caption;
    QRect place;  // dialog units
    bool visible;
};

// In member order: Clear, OK, Cancel, Random, Delete, Add. OK and Cancel
// stay hidden; Enter and Escape reach them.
const std::array<ButtonSpec, 6> buttonSpecs = {{
    {1010, "Clear", {217, 324, 27, 15}, true},
    {1, "OK", {211, 209, 47, 21}, false},
    {2, "Cancel", {283, 209, 47, 21}, false},
    {1009, "Random", {184, 324, 31, 15}, true},
    {1008, "Delete", {150, 324, 32, 15}, true},
    {1007, "Add", {121, 324, 27, 15}, true},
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

FishSettingsDialog::FishSettingsDialog(QWidget* owner, FishPopulation& population)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      population_(population), link_(helpLinkLabel, this), total_(this) {
    setWindowTitle("Fish Settings - Marlune Aquarium Screensaver 1.0");
    setFont(dialogFont());
    setFixedSize(sansSerif8Units.width(334), sansSerif8Units.height(345));
    picture_ = programBitmap(129);

    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const ButtonSpec& spec = buttonSpecs[i];
        IconButton& b = buttons_[i];
        b.setParent(this);
        b.setText(spec.caption);
        b.setGeometry(sansSerif8Units.rect(spec.place.x(), spec.place.y(), spec.place.width(),
                                           spec.place.height()));
        b.setVisible(spec.visible);
    }
    // Tab goes through them in the order they are seen.
    QWidget::setTabOrder(button(1007), button(1008));
    QWidget::setTabOrder(button(1008), button(1009));
    QWidget::setTabOrder(button(1009), button(1010));
    connect(button(1007), &QAbstractButton::clicked, this, [this] {
        rules_.add();
        changed();
    });
    connect(button(1008), &QAbstractButton::clicked, this, [this] {
        rules_.remove();
        changed();
    });
    connect(button(1009), &QAbstractButton::clicked, this, [this] {
        rules_.randomize();
        changed();
    });
    connect(button(1010), &QAbstractButton::clicked, this, [this] {
        rules_.clear();
        changed();
    });
    connect(button(1), &QAbstractButton::clicked, this, &FishSettingsDialog::accept);
    connect(button(2), &QAbstractButton::clicked, this, &FishSettingsDialog::reject);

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

IconButton* FishSettingsDialog::button(int id) {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttonSpecs[i].id == id) return &buttons_[i];
    return nullptr;
}

void FishSettingsDialog::loadCounts() { rules_.load(loadFishCounts()); }

void FishSettingsDialog::saveAndApply() {
    saveFishCounts(rules_.counts());
    applyFishCounts(population_, rules_.counts());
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
    for (int i = 0; i < kSpeciesCount; ++i) {
        const FishCountRules::Cell cell = FishCountRules::cellRect(i);
        painter.drawText(QRect(cell.left + 2, cell.top + 2, cell.right - cell.left - 4, countSquare),
                         Qt::AlignLeft | Qt::AlignTop, QString::number(rules_.counts()[i]));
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
    if (event->button() == Qt::LeftButton) rules_.add();
    else if (event->button() == Qt::RightButton) rules_.remove();
    else return;
    changed();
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
}

// A, D, R and C work whichever control has the focus.
bool FishSettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            switch (key->key()) {
            case Qt::Key_A: rules_.add(); changed(); return true;
            case Qt::Key_D: rules_.remove(); changed(); return true;
            case Qt::Key_R: rules_.randomize(); changed(); return true;
            case Qt::Key_C: rules_.clear(); changed(); return true;
            default: break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
