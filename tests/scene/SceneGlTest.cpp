#include "SceneFixture.h"
#include "platform/MessageBox.h"
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

class SceneGlTest : public ::testing::Test {
protected:
    SceneFixture fixture{64, 48};
    SceneValues values;
    AquariumScene scene{values.settings, values.population, values.background, values.random};

    std::array<int, 3> centre() const {
        const auto p = fixture.gl.pixel(32, 24);
        return {p[0], p[1], p[2]};
    }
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

TEST_F(SceneGlTest, StartupLeavesTheStateEveryFrameReliesOn) {
    ASSERT_TRUE(scene.startup(fixture.gl.width(), fixture.gl.height()));
    EXPECT_TRUE(scene.started);
    EXPECT_TRUE(fileExists(settingsFilePath()));  // the settings were loaded and repaired

    GLint source = 0, destination = 0, fogMode = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));

    glGetIntegerv(GL_FOG_MODE, &fogMode);
    EXPECT_EQ(fogMode, GL_EXP);
    GLfloat density = 0, start = 0, end = 0, fogColour[4];
    glGetFloatv(GL_FOG_DENSITY, &density);
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
    glGetFloatv(GL_FOG_COLOR, fogColour);
    EXPECT_FLOAT_EQ(density, 0.5f);
    EXPECT_FLOAT_EQ(start, -10);
    EXPECT_FLOAT_EQ(end, 100);
    EXPECT_EQ(fogColour[0] + fogColour[1] + fogColour[2] + fogColour[3], 4);
    EXPECT_TRUE(glIsEnabled(GL_FOG));

    // The ripple surface exists, sized to the screen: a centre drop lives
    // (64 x sqrt(512) / 32 + 42) / 5 steps, truncated at each stage.
    ASSERT_TRUE(scene.ripples);
    scene.ripples->drop(32, 24);
    EXPECT_EQ(scene.ripples->life(0), 17);
}

// The temporary directory only holds the lock's fall-back: a TMPDIR that is
// gone gives way to /tmp, and the start-up runs whole without a message.
TEST_F(SceneGlTest, StartupRunsWholeWhenTmpdirIsGone) {
    ScopedEnv tmp("TMPDIR", fixture.dir / "gone");
    std::string text;
    platform::setMessageSink([&](const std::string& t, const std::string&) { text = t; });
    EXPECT_TRUE(scene.startup(1024, 768));
    platform::setMessageSink(nullptr);

    EXPECT_EQ(text, "");
    EXPECT_TRUE(scene.started);
    EXPECT_TRUE(scene.ripples);
    EXPECT_TRUE(fileExists(settingsFilePath()));
    scene.drawFrame();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(SceneGlTest, FrameUsesItsOwnFrustumAndClearsToTheClearColour) {
    ASSERT_TRUE(scene.startup(fixture.gl.width(), fixture.gl.height()));
    values.settings.backFixed = 0;
    values.settings.backgroundStyle = 1;
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    scene.drawFrame();
    EXPECT_EQ(centre(), (std::array{51, 102, 153}));

    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // Frustum of +-0.4 (single precision) x aspect by +-0.4 at distance 1.
    EXPECT_NEAR(projection[5], 1 / 0.4, 1e-6);
    EXPECT_NEAR(projection[0], 1 / (0.4 * 64.0 / 48.0), 1e-6);
}

// The light setting scales light 1 from full (0) to none (100); with no
// other light in the scene, 100 is black. Fog 25 is no fog at all.
TEST_F(SceneGlTest, LightAndFogLevelsFromTheSettings) {
    ASSERT_TRUE(scene.startup(fixture.gl.width(), fixture.gl.height()));
    values.settings.backgroundStyle = 1;  // the quad alone
    values.settings.backColor = 0x0000FF;
    struct Case {
        int light, fog;
        float level, density;
        std::array<int, 3> centre;
    };
    for (const Case& c : {Case{0, 25, 1, 0, {255, 0, 0}}, {100, 25, 0, 0, {0, 0, 0}},
                          {100, 0, 0, 0.0125f, {0, 0, 0}}}) {
        SCOPED_TRACE("light " + std::to_string(c.light) + ", fog " + std::to_string(c.fog));
        values.settings.lightSetting = c.light;
        values.settings.fogSetting = c.fog;
        scene.drawFrame();  // the quad takes the last frame's fog density:
        scene.drawFrame();  // look at the second frame
        GLfloat ambient[4], diffuse[4], density = -1;
        glGetLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
        glGetLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
        glGetFloatv(GL_FOG_DENSITY, &density);
        EXPECT_FLOAT_EQ(ambient[0], c.level);
        EXPECT_FLOAT_EQ(diffuse[2], c.level);
        EXPECT_EQ(ambient[3], 1);
        EXPECT_FLOAT_EQ(density, c.density);
        if (c.fog == 0) {
            // The far quad fogged towards white, however dark the light.
            EXPECT_GT(centre()[1], 200);
        } else {
            EXPECT_EQ(centre(), c.centre);
        }
    }
}

// Each frame drops one ripple at a random offset across the middle, draws
// the picture with it, then steps; the picture pass needs style 0.
TEST_F(SceneGlTest, PicturePassDropsDrawsThenSteps) {
    ASSERT_TRUE(scene.startup(fixture.gl.width(), fixture.gl.height()));
    values.population = FishPopulation{};  // no fish, whose steps would draw too
    // The first draw is dropped (5 % 9 would be the offset 50, off this
    // narrow screen); 13 % 9 picks the middle offset, 0.
    values.random = platform::RandomSource::replaying({5, 13});
    RippleSurface expected;
    expected.resize(64, 48);
    expected.drop(32, 24 + 50);
    expected.step();

    scene.drawFrame();
    EXPECT_EQ(values.random.drawn(), 2u);
    EXPECT_TRUE(scene.ripples->busy(0));
    EXPECT_FALSE(scene.ripples->busy(1));
    EXPECT_EQ(scene.ripples->life(0), expected.life(0));
    for (int i = 0; i < RippleSurface::kGrid; ++i)
        for (int j = 0; j < RippleSurface::kGrid; ++j)
            ASSERT_EQ(scene.ripples->vertex(i, j).s, expected.vertex(i, j).s);

    values.settings.backgroundStyle = 2;
    scene.drawFrame();
    EXPECT_FALSE(scene.ripples->busy(1));  // no picture, no drop
}

// The built-in picture, or the user's while it is switched on; a user
// picture of 0 or -1 leaves the surface in its lit colour (white here).
TEST_F(SceneGlTest, PictureIsTheUsersWhileCustomImagesAreOn) {
    ASSERT_TRUE(scene.startup(fixture.gl.width(), fixture.gl.height()));
    auto solidTexture = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        const std::uint8_t texel[] = {r, g, b, 255};
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        return name;
    };
    scene.backgroundTexture = solidTexture(0, 255, 0);
    const GLuint users = solidTexture(0, 0, 255);

    struct Case {
        bool on;
        std::int32_t image;
        std::array<int, 3> centre;
    };
    for (const Case& c : {Case{false, std::int32_t(users), {0, 255, 0}},
                          {true, std::int32_t(users), {0, 0, 255}},
                          {true, 0, {255, 255, 255}},
                          {true, -1, {255, 255, 255}}}) {
        SCOPED_TRACE(std::to_string(c.on) + " " + std::to_string(c.image));
        values.background.customImageOn = c.on;
        values.background.currentImage = c.image;
        values.settings.backgroundStyle = 1;
        scene.drawFrame();  // the fog of start-up goes
        values.settings.backgroundStyle = 0;
        scene.drawFrame();
        EXPECT_EQ(centre(), c.centre);
    }
}

// Bubbles rise from the picture's reef as many as the settings say; with
// the picture off, or a count of 0, the frame is what it was without them.
TEST_F(SceneGlTest, BubblesRiseOverThePictureOnlyAndAsManyAsTheSettingSays) {
    SceneFixture big{320, 240};
    ASSERT_TRUE(scene.startup(320, 240));
    values.population.counts = {};
    values.settings.backFixed = 0;
    scene.backgroundTexture = 0;  // the surface in its lit colour alone: grey
    values.settings.lightSetting = 70;

    const auto frame = [&](int bubbles, int style) {
        values.settings.bubbleSetting = bubbles;
        values.settings.backgroundStyle = style;
        scene.drawFrame();
        return big.gl.pixels();
    };
    const auto none = frame(0, 0);
    EXPECT_EQ(scene.bubbles.count(), 0);
    const auto many = frame(1000, 0);
    EXPECT_EQ(scene.bubbles.count(), 1000);
    int brighter = 0;
    for (std::size_t i = 0; i < none.size(); i += 4) brighter += many[i + 2] > none[i + 2];
    EXPECT_GT(brighter, 500);  // bubbles show over the picture

    const auto off = frame(1000, 1);
    const auto offNone = frame(0, 1);
    EXPECT_TRUE(off == offNone);  // no picture, no bubbles
    EXPECT_EQ(frame(0, 0), none);
}
