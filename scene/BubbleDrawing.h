#pragma once

#include "scene/BubbleStreams.h"

#include <GL/gl.h>

// The bubbles as sprites facing the camera, with the sprite `texture`
// (light on black, black keyed out) added onto what lies behind them, so
// they brighten the water as a bubble's glassy rim does. `light` (0 to 1)
// dims them with the scene. They test depth but write none: fish in front
// hide them, and nothing drawn later is hidden by them. Leaves the blend
// function, depth writes, current colour and texture binding as the frame
// had them, and lighting off.
void drawBubbles(const BubbleStreams& streams, GLuint texture, float light);
