#pragma once

#include <QColor>
#include <QLabel>

#include <optional>
#include <string>

// A text label that acts as a web link: underlined, in the link colour
// (the hover colour under the mouse, the visited colour once opened), a
// pointing hand over it, the address in its tooltip, and a click opens the
// address in the browser. A failure beeps and says why.
class HyperlinkStatic : public QLabel {
public:
    // `text` is what the link shows; with no address set, the text is the
    // address, and with no text the address is shown.
    explicit HyperlinkStatic(const QString& text, QWidget* parent = nullptr);

    // Set before attach() to show a label other than the address.
    void setAddress(const QString& address) { address_ = address; }

    // The set-up once placed in its dialog: the address, the underlined
    // font, the fit to the text, the cursor and the tooltip.
    void attach();

    // A parent that colours its texts itself (the toolbar's white text) has
    // the last word over the link's own colours.
    void setParentTextColour(const std::optional<QColor>& colour);

    // Opens the address, as a click does.
    void open();

    const QString& address() const { return address_; }
    bool hover() const { return hover_; }
    bool visited() const { return visited_; }
    QColor textColour() const;

    static constexpr QColor linkColour{0, 0, 238};
    static constexpr QColor visitedColour{85, 26, 139};

    // The message for a failed opening: "Unable to open hyperlink:" and the
    // text for the failure's code.
    static std::string failureMessage(int code, bool otherStatus);

protected:
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    void setHover(bool hover);
    void applyColour();
    void fitToText();

    QColor hoverColour_;
    bool hover_ = false;
    bool visited_ = false;
    QString address_;
    std::optional<QColor> parentTextColour_;
};
