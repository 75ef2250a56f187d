#include "scene/ScreenGeometry.h"

#include <algorithm>
#include <cmath>

namespace screen_geometry {
namespace {

struct ListedScreen {
    int width, height;
    int resolutionClass;
    float xMax;  // before the widening by 20; 0 where the size has no tank entry
};

// The sizes the tank and picture were tuned for.
constexpr ListedScreen kListed[] = {
    {1024, 768, 0, 29},  {1280, 1024, 1, 29}, {1680, 1050, 2, 34}, {1440, 900, 3, 35},
    {1280, 800, 4, 0},   {1600, 900, 5, 38},  {1366, 768, 6, 0},   {1920, 1080, 7, 0},
    {800, 600, 1, 29},   {1280, 960, 1, 29},
};

const ListedScreen* listed(int width, int height) {
    for (const auto& s : kListed)
        if (s.width == width && s.height == height) return &s;
    return nullptr;
}

// Width over height; portrait and near-square screens are treated as 5:4.
double aspect(int width, int height) {
    const double r = height > 0 ? double(width) / height : 1.25;
    return std::max(r, 1.25);
}

// Picture scales of the tuned classes; the wider screens of class 7 were
// matched by eye, so they are not a function of the aspect ratio.
constexpr float kClassScale[] = {53.1f, 49.9f, 64, 64, 64, 71, 71, 110};

bool hasClassScale(int width, int height) {
    const ListedScreen* s = listed(width, height);
    // 800 x 600 and 1280 x 960 have tank entries but no class of their own.
    return s && !(s->resolutionClass == 1 && !(width == 1280 && height == 1024));
}

}  // namespace

int resolutionClass(int width, int height) {
    const ListedScreen* s = listed(width, height);
    return s ? s->resolutionClass : 1;
}

TankBounds tankBounds(int width, int height) {
    const ListedScreen* s = listed(width, height);
    float xMax = s && s->xMax > 0 ? s->xMax : float(std::lround(21.75 * aspect(width, height)));
    TankBounds b;
    b.xMin = -xMax - 20;
    b.xMax = xMax + 20;
    b.yTop = 21;
    b.yBottom = -21;
    b.zBase = -50;
    return b;
}

float pictureScale(int width, int height) {
    if (hasClassScale(width, height)) return kClassScale[resolutionClass(width, height)];
    return float(40.0 * aspect(width, height));
}

BubbleStreams::Area bubbleArea(int width, int height) {
    // The frame's frustum is 0.4 either way of the middle at distance 1,
    // along the shorter side; the eye is at z = -10.
    constexpr float kPlaneZ = -104;
    const float distance = -10 - kPlaneZ;
    const float w = float(std::max(width, 1)), h = float(std::max(height, 1));
    const float halfHeight = 0.4f * distance * (w > h ? 1 : h / w);
    const float halfWidth = 0.4f * distance * (w > h ? w / h : 1);
    return {-0.8f * halfWidth, 0.8f * halfWidth, -0.45f * halfHeight, halfHeight, kPlaneZ};
}

}  // namespace screen_geometry
