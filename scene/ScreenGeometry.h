#pragma once

#include "fish/TankBounds.h"
#include "scene/BubbleStreams.h"

// What the screen size decides: the resolution class, the tank's extent and
// the horizontal scale of the background picture.
namespace screen_geometry {

// 0 to 7 for the screen sizes the artwork was tuned for, 1 for any other.
int resolutionClass(int width, int height);

// The tank for a screen, already widened by 20 on both x sides.
TankBounds tankBounds(int width, int height);

// The x scale of the background picture quad (its y scale is always 40).
float pictureScale(int width, int height);

// Where the bubbles rise: in a plane just in front of the picture and
// behind the fish, from the reef (a little below the middle of the screen)
// to the screen's top edge, with springs across most of its width.
BubbleStreams::Area bubbleArea(int width, int height);

}  // namespace screen_geometry
