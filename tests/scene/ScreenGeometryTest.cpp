#include "scene/ScreenGeometry.h"

#include <gtest/gtest.h>

namespace {
struct Screen {
    int width, height;
    int resolutionClass;
    float xMax;          // after the widening by 20
    float pictureScale;
};

// The tuned sizes keep their own values; the others follow the aspect ratio
// so that the picture always covers the screen's width.
const Screen kScreens[] = {
    {1024, 768, 0, 49, 53.1f},  {1280, 1024, 1, 49, 49.9f}, {1680, 1050, 2, 54, 64},
    {1440, 900, 3, 55, 64},     {1280, 800, 4, 55, 64},     {1600, 900, 5, 58, 71},
    {1366, 768, 6, 59, 71},     {1920, 1080, 7, 59, 110},   {800, 600, 1, 49, 40 * 4.f / 3},
    {2560, 1440, 1, 59, 40 * 16.f / 9}, {3840, 2160, 1, 59, 40 * 16.f / 9},
    {2560, 1080, 1, 72, 40 * 2560.f / 1080}, {1080, 1920, 1, 47, 50},  // portrait: as 5:4
};
}  // namespace

TEST(ScreenGeometry, ClassBoundsAndPictureScaleForEachScreen) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        EXPECT_EQ(screen_geometry::resolutionClass(s.width, s.height), s.resolutionClass);
        const TankBounds b = screen_geometry::tankBounds(s.width, s.height);
        EXPECT_FLOAT_EQ(b.xMax, s.xMax);
        EXPECT_FLOAT_EQ(b.xMin, -s.xMax);
        EXPECT_FLOAT_EQ(b.yTop, 21);
        EXPECT_FLOAT_EQ(b.yBottom, -21);
        EXPECT_FLOAT_EQ(b.zBase, -50);
        EXPECT_NEAR(screen_geometry::pictureScale(s.width, s.height), s.pictureScale, 1e-4);
    }
}

// The picture quad spans scale x 40 units at depth -110 seen from z = -10
// through a frustum of +-0.4 x aspect at distance 1: it must reach both
// edges of every screen that is not a tuned size.
TEST(ScreenGeometry, PictureCoversTheWidthOfUntunedScreens) {
    for (auto [w, h] : {std::pair{2560, 1440}, {3840, 2160}, {2560, 1080}, {1920, 1200}, {1280, 720}}) {
        const double halfWidthSeen = 0.4 * double(w) / h * 100.0;
        EXPECT_GE(screen_geometry::pictureScale(w, h), halfWidthSeen - 1e-3) << w << "x" << h;
    }
}
