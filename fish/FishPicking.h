#pragma once

#include "fish/FishTank.h"
#include "fish/FishVertexCollector.h"
#include "fish/PickFrustum.h"

#include <cstdint>

// Finding what lies under the mouse: the fish for Touch and the zooms, and
// the sweeping strips that turn a feeding click into a point of the plane
// z = -70. Hits are those of OpenGL's selection mode with the frame's own
// projection and a square pick window around the mouse, so that what is
// picked is what the user sees under it; they are found on the CPU from
// the same geometry, as selection mode keeps memory for every vertex drawn
// in it. Picking allocates nothing.
class FishPicking {
public:
    // The side of the square pick window, in pixels.
    static constexpr double fishWindow = 20;
    static constexpr double feedWindow = 15;

    // Feed mode, every frame: the strips sweep on, and a pending click is
    // resolved into a flake once both its coordinates are found.
    void runFeedPicking(FishTank& tank, std::int32_t mouseX, std::int32_t mouseY, bool& feedRequest,
                        platform::RandomSource& random);
    // Touch, ZoomIn and ZoomOut: the fish under a pending click responds.
    // Every fish tried is posed, and so takes a step, as in the frame.
    void runFishPicking(FishTank& tank, std::int32_t mouseX, std::int32_t mouseY, bool& buttonDown,
                        FishInteraction interaction, const FishPopulation& population,
                        platform::RandomSource& random);

    // The strips sweep and pick whether or not they are drawn: drawn with
    // alpha 0 as the last thing of a frame, they change no pixel.
    bool drawPickStrips = false;

private:
    FishVertexCollector collector_;
};

// The projection, model-view and viewport in force in OpenGL now, seen
// through a pick window of `window` pixels centred on the mouse (view
// pixels from the top left).
PickFrustum frustumAroundMouse(std::int32_t mouseX, std::int32_t mouseY, double window);

// Whether any strip of a collected fish is hit.
bool fishHit(const FishVertexCollector& fish, const PickFrustum& frustum);
