/*
 * Checks the icon button and the check button by painting them into images and sending them
 * synthetic mouse events, then reading pixel colours and button state. Shared helpers make solid
 * test pixmaps, deliver mouse moves, presses and releases, find the box covered by one colour, and
 * read the palette's light, dark and button-face colours. Each test builds a widget at a fixed
 * size, so the pixel positions in its expectations follow from that size. Hover, pressed and
 * checked states are set either through setters or through the mouse helpers, and the widget is
 * then rendered again.
 */
#include "Rendering.h"
#include "controls/CheckButton.h"
#include "controls/IconButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QPixmap solid(QColor colour, int size = 32) {
    QPixmap pixmap(size, size);
    pixmap.fill(colour);
    return pixmap;
}

// The global position is mapped from the widget point, and sendEvent delivers the event at once,
// so a test can check hover or down state on the next line.
void send(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons held) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}
void moveTo(QWidget& w, QPoint at, Qt::MouseButtons held = Qt::NoButton) {
    send(w, QEvent::MouseMove, at, Qt::NoButton, held);
}
// The held buttons are the state after the event: the left button is held after a press and no
// button is held after a release, as a real mouse reports them.
void press(QWidget& w, QPoint at) { send(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
void release(QWidget& w, QPoint at) { send(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

// The rectangle covered by pixels of one colour.
QRect areaOf(const QImage& image, QColor colour) {
    // A null rectangle united with a one-pixel rectangle gives that pixel, so the result grows to
    // the bounding box. It stays empty when the colour is absent, which the isEmpty checks rely
    // on.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) area |= QRect(x, y, 1, 1);
    return area;
}

// Palette colours as 8-bit RGB, as they land in an image.
QColor light(const QWidget& w) { return w.palette().color(QPalette::Light).rgb(); }
QColor dark(const QWidget& w) { return w.palette().color(QPalette::Dark).rgb(); }
QColor face(const QWidget& w) { return w.palette().color(QPalette::Button).rgb(); }

}  // namespace

TEST(IconButton, AnIconWithoutCaptionIsCentredAndShiftsWhenPressed) {
    IconButton button;
    button.resize(60, 50);
    button.setIcon(solid(Qt::red), QPixmap(), 32, 32);
    // With no caption the icon is centred: (60 - 32) / 2 = 14 across and (50 - 32) / 2 = 9 down.
    // With an empty second pixmap, the first one is drawn even though the button is not hovered.
    EXPECT_EQ(areaOf(rendered(button), Qt::red), QRect(14, 9, 32, 32));

    button.setDown(true);
    // Pressing moves the icon one pixel right and one pixel down.
    EXPECT_EQ(areaOf(rendered(button), Qt::red), QRect(15, 10, 32, 32));
}

TEST(IconButton, WithACaptionTheIconSitsLeftAndTheTextRightOfIt) {
    IconButton button;
    button.setText("Feed Fish");
    button.resize(140, 40);
    // The first pixmap is the hover icon and the second is the normal one, so blue shows until the
    // mouse arrives.
    button.setIcon(solid(Qt::red), solid(Qt::blue), 32, 32);
    const QImage image = rendered(button);
    EXPECT_EQ(areaOf(image, Qt::blue), QRect(3, 4, 32, 32));  // the normal icon
    const QRect text = areaOf(image, button.palette().color(QPalette::ButtonText));
    ASSERT_FALSE(text.isEmpty());
    // The icon covers x 3 to 34, so the caption begins clear of it. It is centred vertically
    // around y 20 and horizontally around x 89, the middle of 38 to 140.
    EXPECT_GE(text.left(), 38);
    // Centred in what is left of the button.
    EXPECT_NEAR(text.center().x(), (38 + 140) / 2, 2);
    EXPECT_NEAR(text.center().y(), 20, 3);

    // Hovered or pressed, the hover icon.
    moveTo(button, {50, 20});
    EXPECT_EQ(areaOf(rendered(button), Qt::red), QRect(3, 4, 32, 32));
}

TEST(IconButton, RaisedEdgeOnHoverSunkenWhenPressedNoneWithTheEdgeOff) {
    IconButton button;
    button.resize(80, 30);
    auto edges = [&] {
        const QImage i = rendered(button);
        // Samples, in order: the middle of the top, left, bottom and right edges, then the centre.
        return std::array{at(i, 40, 0), at(i, 0, 15), at(i, 40, 29), at(i, 79, 15), at(i, 40, 15)};
    };
    EXPECT_EQ(edges(), (std::array{face(button), face(button), face(button), face(button),
                                   face(button)}));
    moveTo(button, {40, 15});
    ASSERT_TRUE(button.hover());
    EXPECT_EQ(edges(), (std::array{light(button), light(button), dark(button), dark(button),
                                   face(button)}));
    // Pressing swaps the raised colours, which gives a sunken look. The centre stays the face
    // colour in every state.
    press(button, {40, 15});
    EXPECT_EQ(edges(), (std::array{dark(button), dark(button), light(button), light(button),
                                   face(button)}));

    // With the edge off, no edge is drawn, even while the button is still hovered and down.
    button.setEdge(false);
    EXPECT_EQ(edges(), (std::array{face(button), face(button), face(button), face(button),
                                   face(button)}));
}

TEST(IconButton, HoverEndsOutsideEvenWithTheButtonHeldAndNeverStartsFromADrag) {
    IconButton button;
    button.resize(80, 30);
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });

    moveTo(button, {10, 10});
    press(button, {10, 10});
    // Dragging out while held clears both the hover look and the down state, so the release
    // outside emits no click.
    moveTo(button, {-5, 10}, Qt::LeftButton);
    EXPECT_FALSE(button.hover());
    EXPECT_FALSE(button.isDown());
    release(button, {-5, 10});
    EXPECT_EQ(clicks, 0);

    // Dragged in from elsewhere with the button held: no hover look.
    moveTo(button, {10, 10}, Qt::LeftButton);
    EXPECT_FALSE(button.hover());
    moveTo(button, {10, 10});
    EXPECT_TRUE(button.hover());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.hover());
}

TEST(CheckButton, AClickHasToggledTheBoxByTheTimeTheParentsHandlerRuns) {
    CheckButton box;
    box.resize(120, 25);
    std::vector<bool> seen;
    bool radio = false;
    // The handler records the checked state it sees, which shows the toggle has already happened
    // when clicked is emitted.
    QObject::connect(&box, &QAbstractButton::clicked, [&] {
        seen.push_back(box.isChecked());
        if (radio) box.setCheck(true);  // a radio group keeps its choice ticked
    });

    press(box, {10, 10});
    release(box, {10, 10});
    press(box, {10, 10});
    release(box, {10, 10});
    EXPECT_EQ(seen, (std::vector{true, false}));

    // In radio mode a click still unticks the box, but the handler ticks it again, so the state
    // ends checked.
    radio = true;
    box.setCheck(true);
    press(box, {10, 10});
    release(box, {10, 10});
    EXPECT_EQ(seen.back(), false);
    EXPECT_TRUE(box.isChecked());
}

TEST(CheckButton, CheckedAndPartlyCheckedBothTickTheBox) {
    CheckButton box;
    for (const auto& [state, checked] : {std::pair{Qt::Checked, true},
                                         std::pair{Qt::Unchecked, false},
                                         std::pair{Qt::PartiallyChecked, true}}) {
        // PartiallyChecked counts as checked, just as Qt::Checked does.
        box.setCheckState(state);
        EXPECT_EQ(box.isChecked(), checked) << state;
    }
}

TEST(CheckButton, RoundIndicatorInTheStateColourOutlinedInBlack) {
    CheckButton box;
    box.resize(120, 25);
    // Inside by 3, 15 pixels, its top at (B - s - T) / 2 + 2.
    ASSERT_EQ(box.indicatorRect(), QRect(3, (22 - 15 - 3) / 2 + 2, 15, 15));
    const QPoint middle = box.indicatorRect().center();
    const QPoint leftEdge(box.indicatorRect().left(), middle.y());

    QImage image = rendered(box);
    // Unchecked, the indicator is filled dark green inside a black outline. Point (60, 12) lies
    // past it and shows the button face.
    EXPECT_EQ(at(image, middle.x(), middle.y()), QColor(0, 127, 0));
    EXPECT_EQ(at(image, leftEdge.x(), leftEdge.y()), QColor(Qt::black));
    EXPECT_EQ(at(image, leftEdge.x() + 1, leftEdge.y()), QColor(0, 127, 0));  // inner ring
    EXPECT_EQ(at(image, 60, 12), face(box));

    box.setCheck(true);
    image = rendered(box);
    EXPECT_EQ(at(image, middle.x(), middle.y()), QColor(0, 255, 0));
    // Checked, only the centre turns bright green; the ring just inside the outline stays dark
    // green.
    EXPECT_EQ(at(image, leftEdge.x() + 1, leftEdge.y()), QColor(0, 127, 0));

    // The box is still checked here, so the first colour passed is the one shown at the centre.
    box.setColours(Qt::red, Qt::blue);
    EXPECT_EQ(at(rendered(box), middle.x(), middle.y()), QColor(Qt::red));

    // Disabled, the centre takes the palette's dark colour in place of the state colour.
    box.setEnabled(false);
    EXPECT_EQ(at(rendered(box), middle.x(), middle.y()), dark(box));

    // Caption left of the indicator: the indicator moves to the right.
    box.setTextLeftOfIndicator(true);
    // The indicator's right edge sits 3 pixels in from the 120-pixel width.
    EXPECT_EQ(box.indicatorRect().right(), 116);
}

TEST(CheckButton, TwoIconsReplaceTheIndicatorOneIconDoesNot) {
    CheckButton box;
    box.resize(120, 32);
    // A single icon is ignored and the round indicator is drawn in its place.
    box.setIcons(solid(Qt::red), QPixmap());
    EXPECT_TRUE(areaOf(rendered(box), Qt::red).isEmpty());
    EXPECT_EQ(at(rendered(box), box.indicatorRect().center().x(), box.indicatorRect().center().y()),
              QColor(0, 127, 0));

    // With two icons, the indicator takes the icon's 24-pixel width. The second icon shows while
    // unchecked and the first while checked, and being down shifts it by one pixel.
    box.setIcons(solid(Qt::red, 24), solid(Qt::blue, 24));
    EXPECT_EQ(box.indicatorRect().width(), 24);
    EXPECT_EQ(areaOf(rendered(box), Qt::blue), QRect(3, 0, 24, 24));
    box.setCheck(true);
    EXPECT_EQ(areaOf(rendered(box), Qt::red), QRect(3, 0, 24, 24));
    box.setDown(true);
    EXPECT_EQ(areaOf(rendered(box), Qt::red), QRect(4, 1, 24, 24));
}

TEST(CheckButton, HoverDrawsTheHighlightedRoundedBox) {
    CheckButton box;
    box.resize(120, 25);
    moveTo(box, {60, 12});
    ASSERT_TRUE(box.hover());
    const QImage image = rendered(box);
    // Hovered, the box is filled with the light colour and has a black border along the top. Its
    // corner pixel is not black because the corners are rounded.
    EXPECT_EQ(at(image, 60, 12), light(box));
    EXPECT_EQ(at(image, 60, 0), QColor(Qt::black));
    EXPECT_NE(at(image, 0, 0), QColor(Qt::black));  // rounded corner

    // Any point outside the 120-pixel width ends the hover.
    moveTo(box, {130, 12});
    EXPECT_FALSE(box.hover());
}
