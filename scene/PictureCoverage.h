#pragma once

// Where the background picture leaves the screen uncovered. The picture is
// a quad scaled (scaleX, 40) at 100 units in front of the eye, seen through
// the frame's frustum; on some screens it stops a pixel or two short of
// the sides, on tall ones well short of top and bottom.

struct PixelRect {
    int x, y, width, height;
};

struct UncoveredStrips {
    int count = 0;
    PixelRect strips[4]{};  // left, right, bottom, top; they do not overlap
};

// The strips along the screen's edges that the picture may not cover,
// with a pixel to spare against rounding in the rasteriser.
UncoveredStrips uncoveredByPicture(int width, int height, float scaleX);
