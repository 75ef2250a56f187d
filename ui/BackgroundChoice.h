#pragma once

#include <cstdint>

// What the Custom Background dialog publishes to the frame: whether the
// user's pictures are switched on, and the texture of the one shown (0 or
// -1: none, and the surface is drawn without a picture).
struct BackgroundChoice {
    bool customImageOn = false;
    std::int32_t currentImage = 0;
};
