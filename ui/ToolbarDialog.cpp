#include "ui/ToolbarDialog.h"

#include "resources/ProgramImages.h"
#include "ui/DialogUnits.h"
#include "ui/FishSettingsDialog.h"
#include "ui/HelpPage.h"
#include "ui/WindowShape.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTime>
#include <QWindow>

struct ToolbarDialog::ButtonLayout {
    ToolbarControl id;
    const char* caption;
    int x, width;  // dialog units
    IconId icon;
    std::int32_t request;  // 0: acts at once
};

// In member order. All buttons share the layout's y of 10 units.
const std::array<ToolbarDialog::ButtonLayout, 8> ToolbarDialog::buttonLayouts = {{
    {ToolbarControl::FeedFish, "Feed Fish", 7, 54, IconId::FeedFish, Feed},
    {ToolbarControl::TouchFish, "Touch Fish", 63, 54, IconId::TouchFish, Touch},
    {ToolbarControl::ZoomInFish, "ZoomIn Fish", 119, 59, IconId::ZoomInFish, ZoomIn},
    {ToolbarControl::ZoomOutFish, "ZoomOut Fish", 180, 65, IconId::ZoomOutFish, ZoomOut},
    {ToolbarControl::AddFish, "Add Fish", 247, 54, IconId::AddFish, 0},
    {ToolbarControl::CustomMusic, "Custom Music", 303, 64, IconId::CustomMusic, ShowMusic},
    {ToolbarControl::CustomImage, "Custom Image", 369, 64, IconId::CustomImage, ShowImage},
    {ToolbarControl::Exit, "Exit", 435, 54, IconId::Exit, Exit},
}};

namespace {

constexpr QRgb colourKey = qRgb(211, 218, 229);
// The layout's buttons are 30 pixels high, which would cut the 32-pixel
// icons: they get 40, centred in the strip.
constexpr int buttonTop = 12, buttonHeight = 40;

QFont toolbarFont(int pixelSize, bool bold) {
    QFont font("DejaVu Sans");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace

ToolbarDialog::ToolbarDialog(QWidget* owner, FishPopulation& population,
                             std::function<int()> random)
    : QWidget(owner),
      population_(population),
      random_(std::move(random)),
      link_(helpLinkLabel, this),
      clock_(this),
      title_("Marlune Aquarium Screensaver 1.0", this),
      modeMarker_(this) {
    setWindowTitle("Marlune Aquarium");
    setFont(toolbarFont(11, false));
    // A native child of the frame, so that it stacks above the view's own
    // native window and moves, minimises and is clipped with the frame.
    setAttribute(Qt::WA_NativeWindow);
    winId();
    // Qt names only top-level windows; tools that look for the strip
    // (xdotool, xwininfo) find it by this name.
    if (windowHandle()) windowHandle()->setTitle(windowTitle());

    // The bitmap gives the size and, through its colour key, the shape.
    background_ = programBitmap(BitmapId::Toolbar);
    resize(background_.size());
    const QRegion shape = regionOutsideColourKey(background_, colourKey);
    if (shape != QRegion(background_.rect())) setMask(shape);

    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const ButtonLayout& layout = buttonLayouts[i];
        IconButton& b = buttons_[i];
        b.setParent(this);
        b.setText(layout.caption);
        QRect place = systemFontUnits.rect(layout.x, 10, layout.width, 15);
        place.setTop(buttonTop);
        place.setHeight(buttonHeight);
        b.setGeometry(place);
        b.setIcon(programIcon(layout.icon), QPixmap(), 32, 32);
        b.setEdge(false);
        const std::int32_t request = layout.request;
        if (request)
            connect(&b, &QAbstractButton::clicked, this, [this, request] {
                requestCode = request;
                showActiveMode();
            });
        else
            connect(&b, &QAbstractButton::clicked, this, &ToolbarDialog::addFish);
    }

    clock_.setGeometry(systemFontUnits.rect(499, 11, 60, 15));

    // The title and the link: white, left and top aligned, straight on the bitmap.
    QPalette white = palette();
    white.setColor(QPalette::WindowText, Qt::white);
    title_.setPalette(white);
    title_.setFont(toolbarFont(13, true));
    title_.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    title_.setGeometry(systemFontUnits.rect(574, 4, 153, 13));
    link_.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    link_.setGeometry(systemFontUnits.rect(574, 16, 96, 9));
    link_.setAddress(helpPageAddress());
    link_.attach();
    link_.setParentTextColour(QColor(Qt::white));

    // The keyboard stays with the aquarium: neither a click, Tab nor the
    // frame's activation hands it to the strip or its buttons.
    setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);

    clockTimer_.setInterval(500);
    connect(&clockTimer_, &QTimer::timeout, this, &ToolbarDialog::clockTick);
    clockTimer_.start();
    showActiveMode();
}

IconButton* ToolbarDialog::button(ToolbarControl id) {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttonLayouts[i].id == id) return &buttons_[i];
    return nullptr;
}

void ToolbarDialog::showActiveMode() {
    IconButton* active = nullptr;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const std::int32_t request = buttonLayouts[i].request;
        const bool isMode =
            request == Feed || request == Touch || request == ZoomIn || request == ZoomOut;
        if (isMode && request == requestCode) active = &buttons_[i];
    }
    if (active == marked_) return;
    marked_ = active;
    modeMarker_.markButton(active);
}

IconButton* ToolbarDialog::markedButton() { return marked_; }

void ToolbarDialog::clockTick() {
    showActiveMode();
    const QTime now = QTime::currentTime();
    clock_.SetBackColor(Qt::black);
    clock_.SetForeColor(QColor(0, 255, 0));
    clock_.SetTime(now.hour(), now.minute(), now.second());
}

void ToolbarDialog::addFish() {
    FishSettingsDialog dialog(parentWidget(), population_, random_);
    dialog.exec();
}

void ToolbarDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, background_);
}

// Enter and Escape do nothing here: neither may close the strip or press
// a button, and Escape must not reach the aquarium's quit rule.
void ToolbarDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->accept(); return;
    default: QWidget::keyPressEvent(event);
    }
}
