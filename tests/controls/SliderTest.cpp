#include "Rendering.h"
#include "controls/CustomSlider.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QColor red(255, 0, 0), green(0, 255, 0), white(255, 255, 255);

// A slider of the dialog's range with its thumb in the middle, shown.
struct Slider {
    CustomSlider slider;
    Slider(Qt::Orientation orientation, QSize size) : slider(orientation) {
        slider.setRange(0, 1000);
        slider.setValue(500);
        slider.resize(size);
        slider.show();
    }
};

// The box a colour covers within `area`.
QRect areaOf(const QImage& image, const QColor& colour, const QRect& area) {
    QRect covered;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && image.pixelColor(x, y) == colour) covered |= QRect(x, y, 1, 1);
    return covered;
}

}  // namespace

TEST(CustomSlider, TheThumbIsARedEllipseWithAGreenOutlineThatFollowsTheValue) {
    Slider s(Qt::Horizontal, {200, 30});
    const QRect thumb = s.slider.thumbRect();
    ASSERT_GE(thumb.width(), 7);
    const QImage image = rendered(s.slider);
    EXPECT_EQ(at(image, thumb.center().x(), thumb.center().y()), red);
    // The outline: the thumb's widest row starts and ends green, its
    // corners are not painted (an ellipse, not a box).
    const int y = thumb.top() + thumb.height() / 2;
    const QRect row = areaOf(image, green, {thumb.left(), y, thumb.width(), 1});
    EXPECT_EQ(row.left(), thumb.left());
    EXPECT_EQ(row.right(), thumb.right());
    EXPECT_NE(at(image, thumb.left(), thumb.top()), red);
    EXPECT_NE(at(image, thumb.left(), thumb.top()), green);

    // Below the end circles, only the thumb is red.
    s.slider.setValue(0);
    const QRect atMinimum = areaOf(rendered(s.slider), red, {0, 9, 200, 21});
    s.slider.setValue(1000);
    const QRect atMaximum = areaOf(rendered(s.slider), red, {0, 9, 200, 21});
    EXPECT_LT(atMinimum.center().x(), 70);
    EXPECT_GT(atMaximum.center().x(), 130);
}

TEST(CustomSlider, WhileDraggedTheThumbIsARedAndGreenCheckerboard) {
    Slider s(Qt::Horizontal, {200, 30});
    const QRect thumb = s.slider.thumbRect();
    const QPoint centre = thumb.center();
    QTest::mousePress(&s.slider, Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_TRUE(s.slider.isSliderDown());

    const QImage pressed = rendered(s.slider);
    int reds = 0, greens = 0;
    for (int y = centre.y() - 2; y <= centre.y() + 2; ++y)
        for (int x = centre.x() - 2; x <= centre.x() + 2; ++x) {
            const QColor c = at(pressed, x, y);
            ASSERT_TRUE(c == red || c == green) << x << "," << y;
            (c == red ? reds : greens)++;
            // One-pixel squares: every neighbour across and below differs.
            EXPECT_NE(at(pressed, x + 1, y), c);
            EXPECT_NE(at(pressed, x, y + 1), c);
        }
    EXPECT_GT(reds, 0);
    EXPECT_GT(greens, 0);

    QTest::mouseRelease(&s.slider, Qt::LeftButton, Qt::NoModifier, centre);
    const QImage released = rendered(s.slider);
    EXPECT_EQ(areaOf(released, red, QRect(centre - QPoint(3, 3), QSize(7, 7))),
              QRect(centre - QPoint(3, 3), QSize(7, 7)));
}

TEST(CustomSlider, TheChannelHasAOneColourFrameInsideItsEdge) {
    Slider s(Qt::Horizontal, {200, 30});
    const QImage image = rendered(s.slider);
    // A column of the channel away from the thumb, from above to below it.
    const int x = 40, middle = s.slider.thumbRect().center().y();
    std::vector<QColor> column;
    for (int y = middle - 6; y <= middle + 6; ++y) column.push_back(at(image, x, y));
    const auto first = std::find(column.begin(), column.end(), green);
    const auto last = std::find(column.rbegin(), column.rend(), green);
    ASSERT_NE(first, column.end());
    const auto top = first - column.begin();
    const auto bottom = column.rend() - last - 1;
    EXPECT_GE(bottom - top, 2);  // top and bottom edges, something between
    EXPECT_NE(column[std::size_t(top - 1)], green);     // the channel's own edge outside it
    EXPECT_NE(column[std::size_t(bottom + 1)], green);
    EXPECT_NE(column[std::size_t(top + 1)], green);     // not filled
}

// White at the minimum end, green at the maximum, on the side away from the
// ticks. Qt's vertical sliders have their minimum at the bottom unless
// inverted.
TEST(CustomSlider, EndCirclesSitAtBothEndsAwayFromTheTicks) {
    struct Case {
        const char* name;
        Qt::Orientation orientation;
        QSlider::TickPosition ticks;
        bool inverted;
        QPoint whiteBox, greenBox;
    };
    const Case cases[] = {
        {"horizontal, no ticks", Qt::Horizontal, QSlider::NoTicks, false, {1, 1}, {112, 1}},
        {"horizontal, ticks below", Qt::Horizontal, QSlider::TicksBelow, false, {1, 1}, {112, 1}},
        {"horizontal, ticks above", Qt::Horizontal, QSlider::TicksAbove, false, {1, 22}, {112, 22}},
        {"horizontal, both sides", Qt::Horizontal, QSlider::TicksBothSides, false, {1, 1}, {112, 1}},
        {"horizontal, inverted", Qt::Horizontal, QSlider::NoTicks, true, {112, 1}, {1, 1}},
        {"vertical, ticks right", Qt::Vertical, QSlider::TicksRight, false, {1, 112}, {1, 1}},
        {"vertical, ticks left", Qt::Vertical, QSlider::TicksLeft, false, {22, 112}, {22, 1}},
        {"vertical, inverted", Qt::Vertical, QSlider::TicksRight, true, {1, 1}, {1, 112}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slider s(c.orientation, c.orientation == Qt::Horizontal ? QSize(120, 30) : QSize(30, 120));
        s.slider.setTickPosition(c.ticks);
        s.slider.setInvertedAppearance(c.inverted);
        const QImage image = rendered(s.slider);
        for (const auto& [corner, fill] : {std::pair{c.whiteBox, white}, std::pair{c.greenBox, green}}) {
            const QRect box(corner, QSize(7, 7));
            EXPECT_EQ(at(image, box.center().x(), box.center().y()), fill);
            // Outlined in the thumb colour, all of it inside the 7 x 7 box.
            EXPECT_EQ(areaOf(image, red, box.adjusted(-3, -3, 3, 3)), box);
        }
    }
}
