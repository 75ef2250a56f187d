#pragma once

#include <array>

// Where the clock's six digits and two colons go, from the first digit's x,
// the digit width w and the gap between the two digits of a field. Plain
// arithmetic, so tests can check the placement without drawing.
struct ClockLayout {
    struct Digit {
        int value;  // 0-9; anything else draws nothing
        int x;
    };
    std::array<Digit, 6> digits;  // hours, minutes, seconds: tens then units
    std::array<int, 2> colons;    // x of the colon cells

    static ClockLayout place(int originX, int w, int gap, int hours, int minutes, int seconds);
};

// The x of the first digit for the alignment (0 left, 1 centred, 2 right):
// the whole time is 8w + 3 gaps wide.
int clockOriginX(int alignment, int clientWidth, int w, int gap, int margin);
