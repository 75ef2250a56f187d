#pragma once

#include "fish/TankBounds.h"

// What the screen size decides: the resolution class, the tank's extent and
// the horizontal scale of the background picture.
namespace screen_geometry {

// 0 to 7 for the screen sizes the artwork was tuned for, 1 for any other.
int resolutionClass(int width, int height);

// The tank for a screen, already widened by 20 on both x sides.
TankBounds tankBounds(int width, int height);

// The x scale of the background picture quad (its y scale is always 40).
float pictureScale(int width, int height);

}  // namespace screen_geometry
