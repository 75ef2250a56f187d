/*
 * Turns a label into a clickable link. attach sets the address, font, size, cursor and tooltip.
 * Mouse events track hover and open the address on a click. applyColour writes the chosen colour
 * into the palette's window-text role. Opening reports back through a callback that marks the link
 * visited or not and, on failure, beeps and shows failureMessage's text.
 */
#include "controls/HyperlinkStatic.h"

#include "platform/MessageBox.h"
#include "platform/UrlOpener.h"
#include "resources/ProgramName.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

HyperlinkStatic::HyperlinkStatic(const QString& text, QWidget* parent) : QLabel(text, parent) {
    hoverColour_ = palette().color(QPalette::Highlight);
    setMouseTracking(true);
    // Plain text keeps an address from being read as rich text.
    setTextFormat(Qt::PlainText);
}

void HyperlinkStatic::attach() {
    // With both address and text empty, both stay empty. The font is underlined before fitToText
    // measures the text, since the size depends on it.
    if (address_.isEmpty()) address_ = text();
    if (text().isEmpty()) setText(address_);
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
    fitToText();
    setCursor(Qt::PointingHandCursor);
    setToolTip(address_);
    applyColour();
}

// The control takes exactly the text's size; it keeps its left edge (its
// centre or right edge when so aligned) and its top (or vertical centre).
void HyperlinkStatic::fitToText() {
    const QSize extent = QFontMetrics(font()).size(Qt::TextSingleLine, text());
    const QRect old = geometry();
    QRect fitted(old.topLeft(), extent);
    const Qt::Alignment align = alignment();
    // Centred alignment is tested first: an old box at left 10, 100 wide, with text 40 wide moves
    // to left 40.
    if (align & Qt::AlignHCenter)
        fitted.moveLeft(old.left() + (old.width() - extent.width()) / 2);
    else if (align & Qt::AlignRight)
        fitted.moveRight(old.right());
    if (align & Qt::AlignVCenter) fitted.moveTop(old.top() + (old.height() - extent.height()) / 2);
    setGeometry(fitted);
}

QColor HyperlinkStatic::textColour() const {
    // Hover wins over visited.
    if (hover_) return hoverColour_;
    return visited_ ? visitedColour : linkColour;
}

void HyperlinkStatic::setParentTextColour(const std::optional<QColor>& colour) {
    parentTextColour_ = colour;
    applyColour();
}

void HyperlinkStatic::applyColour() {
    QPalette p = palette();
    // A parent colour, when set, replaces whichever link colour applies.
    p.setColor(QPalette::WindowText, parentTextColour_.value_or(textColour()));
    setPalette(p);
}

void HyperlinkStatic::setHover(bool hover) {
    if (hover_ == hover) return;
    hover_ = hover;
    applyColour();
    // repaint paints at once rather than waiting for the event loop.
    repaint();
}

void HyperlinkStatic::mouseMoveEvent(QMouseEvent* event) {
    QLabel::mouseMoveEvent(event);
    setHover(rect().contains(event->position().toPoint()));
}

void HyperlinkStatic::leaveEvent(QEvent* event) {
    setHover(false);
    QLabel::leaveEvent(event);
}

void HyperlinkStatic::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // The click counts only if released inside, so dragging off before release opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open();
}

void HyperlinkStatic::open() {
    // The guard lets a callback that arrives after the label is destroyed return without touching
    // it.
    QPointer<HyperlinkStatic> self(this);
    platform::openUrl(address_.toStdString(), [self](const platform::UrlOpenResult& result) {
        if (!self) return;
        // A failed opening clears the visited look as well.
        self->visited_ = result.opened;
        self->applyColour();
        self->update();
        if (result.opened) return;
        QApplication::beep();
        platform::showMessage(failureMessage(result.code, result.otherStatus), programName,
                              self->window(), platform::MessageIcon::Exclamation);
    });
}

// Only the codes platform::openUrl reports have a text of their own.
std::string HyperlinkStatic::failureMessage(int code, bool otherStatus) {
    const char* reason = nullptr;
    // With otherStatus set, or a code outside the switch, the text names the code: 5 gives
    // "Unknown Error (5) occurred."
    if (!otherStatus) {
        switch (code) {
        case 2: reason = "The specified file was not found."; break;
        case 27: reason = "The filename association is\nincomplete or invalid."; break;
        case 31:
            reason = "There is no application associated\nwith the given filename extension.";
            break;
        }
    }
    const std::string text =
        reason ? reason : "Unknown Error (" + std::to_string(code) + ") occurred.";
    return "Unable to open hyperlink:\n\n" + text;
}
