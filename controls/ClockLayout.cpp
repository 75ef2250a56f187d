/*
 * Computes the x of every clock digit and colon with integer arithmetic alone. clockOriginX picks
 * where the time starts, and place lays the three fields out at fixed offsets from that start.
 * Each value is split into two digits through its decimal text.
 */
#include "controls/ClockLayout.h"

#include <string>

namespace {

// The two digits of a field as its decimal text gives them.
std::array<int, 2> tensAndUnits(int value) {
    // A missing or non-digit character gives -1, which the digit drawer skips: 7 gives {7, -1}, -5
    // gives {-1, 5}, and 123 gives {1, 2}, dropping the third digit.
    const std::string text = std::to_string(value);
    auto digitAt = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1;
    };
    return {digitAt(0), digitAt(1)};
}

}  // namespace

int clockOriginX(int alignment, int clientWidth, int w, int gap, int margin) {
    const int span = 8 * w + 3 * gap;
    // Any alignment other than 0 or 2 centres. With w 20, gap 5, width 200 and margin 4 the span
    // is 175, so left gives 4, centred 12 and right 21.
    switch (alignment) {
    case 0: return margin;
    case 2: return clientWidth - span - margin;
    default: return (clientWidth - span) / 2;
    }
}

ClockLayout ClockLayout::place(int originX, int w, int gap, int hours, int minutes, int seconds) {
    ClockLayout layout{};

    int x = originX;
    if (hours > 9) {
        const auto [tens, units] = tensAndUnits(hours);
        layout.digits[0] = {tens, x};
        layout.digits[1] = {units, x + gap + w};
    } else {
        layout.digits[0] = {0, x};
        layout.digits[1] = {hours, x + gap + w};
    }
    layout.colons[0] = x + gap + 2 * w;

    // Minutes and seconds from 10 to 19 start further left, to close up the
    // narrow 1.
    x = originX + 3 * w + gap;
    // A single-digit or negative value gets a leading 0; a negative units value then draws
    // nothing.
    if (minutes <= 9) {
        layout.digits[2] = {0, x};
        layout.digits[3] = {minutes, x + gap + w};
    } else {
        const auto [tens, units] = tensAndUnits(minutes);
        const bool teen = minutes < 20;
        // With origin 0, w 20 and gap 5 the minutes start at 65: 42 puts its digits at 65 and 90,
        // 15 at 55 and 80, while the following colon stays at 110.
        layout.digits[2] = {tens, teen ? x - 2 * gap : x};
        layout.digits[3] = {units, teen ? x + w - gap : x + gap + w};
    }
    layout.colons[1] = x + gap + 2 * w;

    x = originX + 6 * w + 2 * gap;
    if (seconds <= 9) {
        layout.digits[4] = {0, x};
        // A lone seconds digit sits 1.4w after its 0 rather than gap + w: with w 20 that is 28
        // pixels, not 25.
        layout.digits[5] = {seconds, x + int(1.4 * w)};
    } else {
        const auto [tens, units] = tensAndUnits(seconds);
        const bool teen = seconds < 20;
        layout.digits[4] = {tens, teen ? x - 2 * gap : x};
        layout.digits[5] = {units, teen ? x + w - gap : x + gap + w};
    }
    return layout;
}
