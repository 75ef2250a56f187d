/*
 * Tells whether drawing the ripple surface samples only the bound texture's first level: it
 * rejects filter pairs and GL state that could pick another level, then bounds the texels per
 * pixel by the longest texture step along any grid edge divided by the cell's screen size.
 */
#include "scene/TextureDetail.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Texels per pixel at which GL_*_MIPMAP_NEAREST first turns to the second
// level is sqrt(2); stay a few percent below it.
constexpr double kLargestRatio = 1.35;

}  // namespace

bool sampledFromFirstLevelOnly(const RippleSurface& surface, double cellWidth, double cellHeight) {
    GLint minFilter = 0, magFilter = 0, baseLevel = 0, width = 0, height = 0;
    GLfloat textureBias = 0, environmentBias = 0, minLod = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    const bool nearestLevel = (minFilter == GL_LINEAR_MIPMAP_NEAREST && magFilter == GL_LINEAR) ||
                              (minFilter == GL_NEAREST_MIPMAP_NEAREST && magFilter == GL_NEAREST);
    // Other filter pairs blend levels or differ from the mag filter, and a cell with no size gives
    // no ratio, so the answer is no.
    if (!nearestLevel || cellWidth <= 0 || cellHeight <= 0) return false;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, &baseLevel);
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, &textureBias);
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MIN_LOD, &minLod);
    glGetTexEnvfv(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS, &environmentBias);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    // A nonzero base level or bias, or a positive minimum LOD, shifts the chosen level; an empty
    // first image leaves nothing to measure.
    if (baseLevel != 0 || textureBias != 0 || environmentBias != 0 || minLod > 0 || width <= 0 ||
        height <= 0)
        return false;

    // The longest texture step, in texels, along the grid's x and y edges.
    double alongX = 0, alongY = 0;
    constexpr int n = RippleSurface::kGrid;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const auto& v = surface.vertex(i, j);
            if (i + 1 < n) {
                const auto& next = surface.vertex(i + 1, j);
                alongX = std::max(alongX, std::hypot(double(next.s - v.s) * width, double(next.t - v.t) * height));
            }
            if (j + 1 < n) {
                const auto& next = surface.vertex(i, j + 1);
                alongY = std::max(alongY, std::hypot(double(next.s - v.s) * width, double(next.t - v.t) * height));
            }
        }
    }
    // Example: a step of 0.04 in s on a 256-texel-wide texture is 10.24 texels; over a 9-pixel
    // cell that is about 1.14, within the limit.
    return std::max(alongX / cellWidth, alongY / cellHeight) <= kLargestRatio;
}
