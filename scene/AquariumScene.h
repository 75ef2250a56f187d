#pragma once

#include "scene/RequestCode.h"
#include "scene/TankBounds.h"

#include <GL/gl.h>

#include <cstdint>
#include <string>

// Everything the aquarium draws and animates, without the window around it:
// the view owns one, sets up its GL context, then hands it the screen size
// and calls drawFrame() on every tick. Tests drive it in an offscreen
// context the same way.
class AquariumScene {
public:
    // The one-time set-up that follows a working context, in its order.
    // Returns false when it had to stop early (no temporary directory); the
    // view then creates no floating windows.
    bool startup(int screenW, int screenH);

    // One frame, up to (not including) glFinish and the buffer swap.
    void drawFrame();

    // The size handler's share: viewport and a 45-degree projection. Every
    // frame sets its own, so its lasting effect is on what resizes with it.
    void resize(int cx, int cy);

    std::int32_t mode = Feed;
    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;
    bool buttonDown = false;
    bool feedRequest = false;

    std::int32_t screenWidth = 1680;
    std::int32_t screenHeight = 1050;
    std::int32_t resolutionClass = 1;
    TankBounds tankBounds{};

    GLuint speciesTextures[14] = {};
    GLuint backgroundTexture = 0;

    std::string unpackDir;
    bool started = false;  // the whole start-up ran
};
