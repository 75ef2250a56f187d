#pragma once

#include <QRect>

#include <cmath>

// Dialog layouts are given in dialog units, which scale with the dialog's
// font. Each edge is converted and rounded on its own, so neighbouring
// controls stay flush.
struct DialogUnits {
    double x, y;  // pixels per unit

    QRect rect(int left, int top, int width, int height) const {
        const int l = int(std::lround(left * x)), t = int(std::lround(top * y));
        const int r = int(std::lround((left + width) * x)),
                  b = int(std::lround((top + height) * y));
        return {l, t, r - l, b - t};
    }
    int width(int units) const { return int(std::lround(units * x)); }
    int height(int units) const { return int(std::lround(units * y)); }
};

// The "System" font of the toolbar and the 8-point sans serif of the
// dialogs.
inline constexpr DialogUnits systemFontUnits{2.0, 2.0};
inline constexpr DialogUnits sansSerif8Units{1.5, 1.625};
