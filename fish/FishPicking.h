#pragma once

#include "fish/FishTank.h"

#include <GL/gl.h>

#include <cstdint>

// Finding what lies under the mouse with OpenGL's selection buffer: the
// fish for Touch and the zooms, and the sweeping strips that turn a feeding
// click into a point of the plane z = -70. Picks with the frame's own
// projection, so that what is picked is what the user sees under the mouse.
class FishPicking {
public:
    // Feed mode, every frame: the strips sweep on, and a pending click is
    // resolved into a flake once both its coordinates are found.
    void runFeedPicking(FishTank& tank, std::int32_t mouseX, std::int32_t mouseY, bool& feedRequest,
                        platform::RandomSource& random);
    // Touch, ZoomIn and ZoomOut: the fish under a pending click responds.
    // Every fish tried is drawn, and so takes a step, as in the frame.
    void runFishPicking(FishTank& tank, std::int32_t mouseX, std::int32_t mouseY, bool& buttonDown,
                        FishInteraction interaction, const FishPopulation& population,
                        platform::RandomSource& random);

    // The strips sweep and pick whether or not they are drawn: drawn with
    // alpha 0 as the last thing of a frame, they change no pixel.
    bool drawPickStrips = false;

private:
    // The hit count of a selection pass of `draw` around the mouse, with a
    // pick window of `window` pixels and the frame's own projection.
    template <typename Draw>
    int pickHits(std::int32_t mouseX, std::int32_t mouseY, double window, Draw&& draw);
    // The lowest strip name hit, or -1.
    template <typename Draw>
    int firstStripHit(std::int32_t mouseX, std::int32_t mouseY, Draw&& draw);

    GLuint selectBuffer_[512] = {};
};
