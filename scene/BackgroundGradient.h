#pragma once

#include "fish/TankBounds.h"
#include "settings/AquariumSettings.h"

#include <cstdint>

// The coloured quad behind the tank: a fixed colour, a manual two-colour
// vertical gradient, or an automatic gradient drifting through the
// spectrum, each drawn as its own quad when switched on.

// A colour value 0x00BBGGRR split into its bytes.
struct ColourBytes {
    std::uint8_t red, green, blue;
};
ColourBytes splitColour(std::int32_t value);

// The automatic gradient's phase, set once from the lock phase the first
// time it is needed and kept for the life of the process.
class AutoGradient {
public:
    struct Colour {
        float red, green, blue;
    };
    struct Corners {
        Colour bottom;  // both bottom corners
        Colour topRight;
        Colour topLeft;
    };

    // Once per frame that draws the automatic quad, before drawing it.
    void advance(const AquariumSettings& settings);
    float phase() const { return phase_; }
    Corners corners() const;

private:
    bool started_ = false;
    float phase_ = 0;
};

// Draws the quads that are switched on, in the order fixed, manual,
// automatic (with the depth test, the first one drawn shows). Each quad is
// drawn smooth-shaded and untextured, and leaves texturing on and the
// current colour opaque white. The automatic quad takes the gradient's
// phase as it is: the caller advances it once a frame, before drawing.
void drawBackgroundQuads(const AquariumSettings& settings, const TankBounds& tank,
                         const AutoGradient& autoGradient);
