#include "SceneFixture.h"
#include "scene/PictureCoverage.h"
#include "settings/LoadSettings.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Case {
    const char* name;
    int width, height;
    std::function<void(AquariumSettings&)> settings;
    bool transparentPicture = false;
    int pictureWidth = 128, pictureHeight = 128;
    std::optional<std::int32_t> customImage;  // the user's picture, switched on
    AquariumScene::Shortcuts expected;
    int frames = 4;
};

struct Frames {
    std::vector<std::vector<std::uint8_t>> pixels;
    AquariumScene::Shortcuts shortcuts;
};

// A few frames of a fresh scene in a fresh context, drawn with or without
// the shortcuts, with the same random numbers.
Frames drawFrames(const Case& c, bool skipHiddenWork) {
    OffscreenGl gl(c.width, c.height);
    SceneValues values(platform::RandomSource::seeded(3));  // the fish start from it too
    AquariumScene scene(values.settings, values.population, values.background, values.random);
    EXPECT_TRUE(scene.startup(c.width, c.height));
    c.settings(values.settings);
    values.population.counts = {2, 1, 0, 3};
    scene.backgroundTexture =
        SceneFixture::pictureTexture(c.transparentPicture, c.pictureWidth, c.pictureHeight);
    values.background.currentImage = c.customImage.value_or(0);
    values.background.customImageOn = c.customImage.has_value();
    scene.skipHiddenWork = skipHiddenWork;

    Frames out;
    for (int frame = 0; frame < c.frames; ++frame) {
        scene.drawFrame();
        out.pixels.push_back(gl.pixels());
    }
    out.shortcuts = scene.lastShortcuts();
    return out;
}

void defaults(AquariumSettings&) {}

}  // namespace

// Whatever the frame leaves out, it must draw exactly the same pixels as
// the frame that draws everything.
TEST(FrameShortcuts, LeaveOutOnlyWhatChangesNoPixel) {
    const Case cases[] = {
        {"picture covers the screen", 1920, 1080, defaults, false, 128, 128, {}, {true, true, true, true}},
        {"picture a pixel short of the sides", 1366, 768, defaults, false, 128, 128, {},
         {true, true, true, true}},
        // Sampled near one texel a pixel, rippled well into minification here and
        // there, for 60 frames: only the first level, every time.
        {"full-size picture on a large screen", 1920, 1080, defaults, false, 2048, 1024, {},
         {true, true, true, true}, 60},
        {"full-size picture on a small screen", 1024, 768, defaults, false, 2048, 1024, {},
         {true, true, true, false}},
        {"gradients, fog and half light", 1024, 768,
         [](AquariumSettings& s) {
             s.backManual = s.backAuto = 1;
             s.fogSetting = 10;
             s.lightSetting = 40;
         },
         false, 128, 128, {}, {true, false, true, true}},
        // On screens this small the idle ripple slots still stir the far corner
        // in the first frames, and the picture is squeezed there: mipmaps kept.
        {"tall screen", 600, 800, [](AquariumSettings& s) { s.backColor = 0x3060FF; }, false, 128,
         128, {}, {true, true, true, false}},
        {"picture with transparent texels", 800, 600, defaults, true, 128, 128, {},
         {false, true, false, false}},
        {"user picture switched on but none", 800, 600, defaults, true, 128, 128, 0,
         {true, true, true, false}},
        {"no picture", 800, 600, [](AquariumSettings& s) { s.backgroundStyle = 1; }, false, 128, 128,
         {}, {false, true, false, false}},
        {"no quad", 800, 600, [](AquariumSettings& s) { s.backFixed = 0; }, false, 128, 128, {},
         {false, true, true, false}},
    };
    TempDir dir;
    ScopedEnv config("XDG_CONFIG_HOME", dir.path());
    // With the settings file in place, no start-up draws random fish counts,
    // and both ways start the fish from the same random numbers.
    SceneValues first;
    loadSettingsFile(first.settings, first.population, first.random);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Frames plain = drawFrames(c, false);
        const Frames quick = drawFrames(c, true);
        for (std::size_t f = 0; f < plain.pixels.size(); ++f)
            EXPECT_TRUE(plain.pixels[f] == quick.pixels[f]) << "frame " << f;
        EXPECT_EQ(quick.shortcuts.background, c.expected.background);
        EXPECT_EQ(quick.shortcuts.fog, c.expected.fog);
        EXPECT_EQ(quick.shortcuts.blending, c.expected.blending);
        EXPECT_EQ(quick.shortcuts.mipmaps, c.expected.mipmaps);
        EXPECT_FALSE(plain.shortcuts.background || plain.shortcuts.fog || plain.shortcuts.blending ||
                     plain.shortcuts.mipmaps);
    }
}

TEST(PictureCoverage, StripsWhereThePictureFallsShort) {
    struct Expected {
        int width, height;
        float scale;
        int columns, rows;  // uncovered at each side, top and bottom
    };
    // 1366 x 768 at scale 71 misses 1.4 pixels a side; 1024 x 768 at 53.1, 1.8.
    for (const Expected& e : {Expected{1920, 1080, 110, 0, 1}, {1366, 768, 71, 2, 1},
                              {1024, 768, 53.1f, 3, 1}, {2560, 1440, 40 * 16.f / 9, 1, 1},
                              {600, 800, 50, 0, 101}}) {
        SCOPED_TRACE(std::to_string(e.width) + "x" + std::to_string(e.height));
        const UncoveredStrips u = uncoveredByPicture(e.width, e.height, e.scale);
        int columns = 0, rows = 0;
        long area = 0;
        for (int i = 0; i < u.count; ++i) {
            const PixelRect& r = u.strips[i];
            if (r.height == e.height) columns = r.width;  // a side
            else rows = r.height;                        // an end
            area += long(r.width) * r.height;
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.x + r.width, e.width);
            EXPECT_LE(r.y + r.height, e.height);
        }
        EXPECT_EQ(columns, e.columns);
        EXPECT_EQ(rows, e.rows);
        // Sides and ends do not overlap.
        EXPECT_EQ(area, 2L * e.columns * e.height + 2L * e.rows * (e.width - 2 * e.columns));
    }
}
