#pragma once

#include <string>

// The --fps figure in the bottom-left corner of the current viewport, in a
// small block font of its own drawn as quads, so no font machinery meets
// the fixed-function state of the frame. Leaves the GL state as it was.
void drawFpsOverlay(double framesPerSecond);

// The text shown: "12.3 FPS".
std::string fpsText(double framesPerSecond);
