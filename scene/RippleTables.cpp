#include "scene/RippleTables.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ripple_tables {
namespace {

// The tables hold six significant digits, as printed tables of them do.
double sixDigits(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return std::strtod(text, nullptr);
}

struct Tables {
    RippleVector vectors[kGrid][kGrid];
    double amplitudes[kPhases];

    Tables() {
        // Directions and distances in single precision.
        for (int a = 0; a < kGrid; ++a) {
            for (int b = 0; b < kGrid; ++b) {
                const float x = float(a) / 31.0f;
                const float y = float(b) / 31.0f;
                const float l = std::sqrt(x * x + y * y);
                RippleVector& v = vectors[a][b];
                v.dx = l == 0 ? 0 : sixDigits(x / l);
                v.dy = l == 0 ? 0 : sixDigits(y / l);
                v.r = std::int32_t(l * 800.0f);
            }
        }
        // 18 cycles over 2048 phases of a decaying wave, of which the first 256
        // are kept. The constant is deliberately not quite pi.
        amplitudes[0] = 0;
        amplitudes[kPhases - 1] = 0;
        for (int n = 1; n < kPhases - 1; ++n) {
            const double u = 1.0 - n / 2047.0;
            const double u2 = u * u, u4 = u2 * u2, u8 = u4 * u4;
            amplitudes[n] = sixDigits((0.5 - 0.5 * std::cos(u * 2 * 3.1428571 * 18)) * 0.125 * u8);
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

}  // namespace

const RippleVector (&vectors())[kGrid][kGrid] { return tables().vectors; }

const double (&amplitudes())[kPhases] { return tables().amplitudes; }

}  // namespace ripple_tables
