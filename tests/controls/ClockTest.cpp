/*
 * Checks the clock's digit layout on its own, then the drawn clock, by comparing pixels against
 * the positions the layout computes. ShownClock renders the clock once when it is built and again
 * after each time it sets. The layout tests use a 10-pixel digit width and a 5-pixel gap, so the
 * expected positions are plain sums. The last test covers the state before the first paint, when
 * setters only store their values.
 */
#include "ClockReader.h"
#include "Rendering.h"
#include "controls/ClockLayout.h"
#include "controls/DigitalClock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A clock after its first paint, showing the time given.
struct ShownClock {
    // This first render creates the drawing surface; before it, a change of colour or time is
    // stored without being drawn.
    ShownClock(int width, int height) {
        clock.resize(width, height);
        rendered(clock);
    }
    // The colours are set again on each call so that every image is green digits on black, which
    // is what the pixel checks look for.
    QImage show(int h, int m, int s) {
        clock.SetBackColor(Qt::black);
        clock.SetForeColor(Qt::green);
        clock.SetTime(h, m, s);
        return rendered(clock);
    }
    DigitalClock clock;
};

}  // namespace

TEST(ClockLayout, FieldsAndTheirTeenShift) {
    const int x0 = 0, w = 10, gap = 5;
    // With these values the hours start at 0, the minutes at 35 and the seconds at 70.
    const int hoursX = x0, minutesX = x0 + 3 * w + gap, secondsX = x0 + 6 * w + 2 * gap;
    struct Case {
        int h, m, s;
        int field;  // 0 hours, 1 minutes, 2 seconds
        ClockLayout::Digit tens, units;
    };
    // In a minutes or seconds field with a tens digit of 1, both digits move left: for 15 the tens
    // sits at 25 and the units at 40, not at 35 and 50. Hours never move.
    const Case cases[] = {
        {7, 0, 0, 0, {0, hoursX}, {7, hoursX + gap + w}},
        {13, 0, 0, 0, {1, hoursX}, {3, hoursX + gap + w}},  // no shift for hours
        {0, 15, 0, 1, {1, minutesX - 10}, {5, minutesX + w - 5}},
        {0, 25, 0, 1, {2, minutesX}, {5, minutesX + w + 5}},
        {0, 9, 0, 1, {0, minutesX}, {9, minutesX + gap + w}},
        {0, 0, 7, 2, {0, secondsX}, {7, secondsX + 14}},  // trunc(1.4 w)
        {0, 0, 19, 2, {1, secondsX - 10}, {9, secondsX + w - 5}},
        {0, 0, 42, 2, {4, secondsX}, {2, secondsX + gap + w}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
        const ClockLayout layout = ClockLayout::place(x0, w, gap, c.h, c.m, c.s);
        // The digits run in pairs (tens, then units) for hours, minutes and seconds, so field f
        // takes entries 2f and 2f + 1.
        const ClockLayout::Digit& tens = layout.digits[2 * c.field];
        const ClockLayout::Digit& units = layout.digits[2 * c.field + 1];
        EXPECT_EQ(tens.value, c.tens.value);
        EXPECT_EQ(tens.x, c.tens.x);
        EXPECT_EQ(units.value, c.units.value);
        EXPECT_EQ(units.x, c.units.x);
        // The colons stay at 25 and 60 whatever the time.
        EXPECT_EQ(layout.colons[0], hoursX + gap + 2 * w);
        EXPECT_EQ(layout.colons[1], minutesX + gap + 2 * w);
    }
}

TEST(ClockLayout, OutOfRangeValuesDrawNoDigit) {
    const ClockLayout layout = ClockLayout::place(0, 10, 5, -3, 0, 0);
    EXPECT_EQ(layout.digits[0].value, 0);
    EXPECT_EQ(layout.digits[1].value, -3);  // drawn as nothing
}

TEST(DigitalClock, TwentyFourPixelsHighSpansNinetyFivePixels) {
    ShownClock shown(120, 24);
    EXPECT_EQ(shown.clock.margin(), 2);
    const QImage image = shown.show(20, 45, 28);
    EXPECT_EQ(shown.clock.digitWidth(), 10);
    // The lit pixels run across 95 pixels, so centring them in a 120-pixel width starts them at x
    // 12 and ends them at x 107.
    const int originX = (120 - 95) / 2;
    EXPECT_EQ(shown.clock.originX(), originX);

    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == QColor(Qt::green)) {
                if (first < 0) first = x;
                last = x;
            }
    EXPECT_EQ(first, originX);
    EXPECT_EQ(last - first, 95);
}

TEST(DigitalClock, DrawsEachDigitAndTheColonsWhereTheLayoutPutsThem) {
    ShownClock shown(240, 64);
    for (const auto& [h, m, s] : {std::tuple{1, 23, 45}, std::tuple{16, 57, 9},
                                  std::tuple{8, 15, 7}, std::tuple{13, 19, 11}}) {
        SCOPED_TRACE(std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s));
        const QImage image = shown.show(h, m, s);
        const int w = shown.clock.digitWidth(), margin = shown.clock.margin();
        // At 64 pixels high the digit width is 26.
        ASSERT_EQ(w, 26);
        const ClockLayout layout =
            ClockLayout::place(shown.clock.originX(), w, shown.clock.gap(), h, m, s);
        for (const ClockLayout::Digit& digit : layout.digits)
            EXPECT_EQ(litSegments(image, digit.x, margin, w, Qt::green), digitSegments[digit.value])
                << "digit " << digit.value << " at " << digit.x;
        for (int x : layout.colons) {
            // With w 26, each dot is 11 pixels right of the colon's x. The upper dot is 14 below
            // the margin, and the pixel 7 below it must be background.
            const int dotX = x + int(0.45 * w), upperY = margin + int(0.55 * w);
            EXPECT_EQ(at(image, dotX, upperY), QColor(Qt::green));
            EXPECT_EQ(at(image, dotX, upperY + margin + int(0.8 * w)), QColor(Qt::green));
            EXPECT_EQ(at(image, dotX, upperY + int(0.3 * w)), QColor(Qt::black));  // between
        }
    }
}

TEST(DigitalClock, BeforeTheFirstPaintChangesAreOnlyStored) {
    DigitalClock clock;
    clock.resize(120, 24);
    clock.SetForeColor(Qt::green);
    clock.SetBackColor(Qt::blue);
    clock.SetTime(12, 34, 56);
    EXPECT_EQ(clock.foreColor(), QColor(Qt::green));
    EXPECT_FALSE(clock.hasSurface());
    // Before the first paint the digit width is still 0 and no surface exists, though the colours
    // were stored.
    EXPECT_EQ(clock.digitWidth(), 0);

    // The first paint shows the fresh surface: black, no time yet.
    const QImage first = rendered(clock);
    EXPECT_TRUE(clock.hasSurface());
    // The set blue background does not appear yet; a grid of every 7th column and 3rd row is all
    // black.
    for (int x = 0; x < first.width(); x += 7)
        for (int y = 0; y < first.height(); y += 3) ASSERT_EQ(at(first, x, y), QColor(Qt::black));

    // Redraw paints the stored colours and time onto the surface, so the next render shows blue.
    clock.Redraw();
    const QImage next = rendered(clock);
    EXPECT_EQ(at(next, 1, 1), QColor(Qt::blue));
}
