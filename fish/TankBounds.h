#pragma once

// The swimming volume in scene units. Fish, food and the pick strips stay
// inside it; the background quad is drawn at multiples of it.
struct TankBounds {
    float xMin = 0;
    float xMax = 0;
    float yTop = 0;
    float yBottom = 0;
    float zBase = 0;
};
