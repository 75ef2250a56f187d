#pragma once

#include <cstdint>

// What the Custom Background dialog publishes for the frame: whether the
// user's own picture replaces the built-in one, and which picture (its
// texture name; 0 or -1 for none). The dialog owns it and writes it; the
// scene reads it every frame.
struct BackgroundChoice {
    bool customImageOn = false;
    std::int32_t currentImage = 0;
};
