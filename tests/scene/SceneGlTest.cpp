#include "OffscreenGl.h"
#include "TempDir.h"
#include "platform/MessageBox.h"
#include "scene/AquariumScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

class SceneGlTest : public ::testing::Test {
protected:
    OffscreenGl gl{64, 48};
    AquariumScene scene;
};

}  // namespace

TEST_F(SceneGlTest, ResizeToHeightZeroIsTakenAsOne) {
    scene.resize(640, 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[3], 1);
    EXPECT_EQ(viewport[2], 640);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    for (double v : projection) EXPECT_TRUE(std::isfinite(v));
    // GL keeps its matrices in single precision. 45 degrees vertically: the y scale is 1 / tan(22.5 degrees).
    EXPECT_NEAR(projection[5], 1.0 / std::tan(22.5 * M_PI / 180), 1e-6);
    EXPECT_NEAR(projection[0], projection[5] / 640.0, 1e-6);
}

TEST_F(SceneGlTest, FrameClearsToTheClearColourWithTheFramesFrustum) {
    ASSERT_TRUE(scene.startup(gl.width(), gl.height()));
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    scene.drawFrame();
    const auto px = gl.pixel(10, 10);
    EXPECT_NEAR(px[0], 51, 1);
    EXPECT_NEAR(px[1], 102, 1);
    EXPECT_NEAR(px[2], 153, 1);

    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // Frustum of +-0.4 (single precision) x aspect by +-0.4 at distance 1.
    EXPECT_NEAR(projection[5], 1 / 0.4, 1e-6);
    EXPECT_NEAR(projection[0], 1 / (0.4 * 64.0 / 48.0), 1e-6);
}

TEST_F(SceneGlTest, StartupStopsWithAMessageWithoutTemporaryDirectory) {
    TempDir dir;
    const std::string saved = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    ::setenv("TMPDIR", (dir / "gone").c_str(), 1);
    std::string text, caption;
    platform::setMessageSink([&](const std::string& t, const std::string& c) { text = t, caption = c; });
    EXPECT_FALSE(scene.startup(1024, 768));
    platform::setMessageSink(nullptr);
    if (saved.empty()) ::unsetenv("TMPDIR");
    else ::setenv("TMPDIR", saved.c_str(), 1);

    EXPECT_EQ(text, "Error Find TempPath.");
    EXPECT_EQ(caption, "ERROR");
    EXPECT_FALSE(scene.started);
    // The screen size and tank were set before the check.
    EXPECT_EQ(scene.screenWidth, 1024);
    EXPECT_FLOAT_EQ(scene.tankBounds.xMax, 49);
}
