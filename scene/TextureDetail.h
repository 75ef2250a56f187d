#pragma once

#include "scene/RippleSurface.h"

// Whether the texture bound to GL_TEXTURE_2D, drawn on the ripple surface,
// is sampled from its first level only, so its mipmaps can be left out.
//
// The surface's grid cells cover `cellWidth` x `cellHeight` pixels on the
// screen (the surface faces the eye, so each triangle maps the texture
// linearly). GL picks a level from the texels per pixel along x and y of
// each triangle: for a mag filter of GL_LINEAR and a min filter of
// GL_LINEAR_MIPMAP_NEAREST (or NEAREST and NEAREST_MIPMAP_NEAREST) it
// samples the first level, exactly as the mag filter does, while that
// ratio stays below the square root of 2. The ratio is bounded here by the
// longest step in the texture along any grid edge, which is at least what
// GL's level of detail measures; a margin covers its rounding.
bool sampledFromFirstLevelOnly(const RippleSurface& surface, double cellWidth, double cellHeight);
