#include "SceneFixture.h"
#include "scene/DrawnCells.h"
#include "settings/LoadSettings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>

namespace {

std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

struct Mode {
    const char* name;
    std::function<void(AquariumSettings&)> settings;
    bool transparentPicture = false;
    bool layered = true;  // the picture hides the quad, so the layer is used
};

struct FrameRun {
    std::vector<std::uint64_t> frames;  // a hash of each frame's pixels
    int layered = 0, whole = 0, quadOnly = 0, partial = 0, mended = 0;
};

// Frames of a fresh scene in a fresh context, with fourteen fish, food
// dropped and fish touched, and along the way every kind of change that
// must redraw the layer: light, fog, the fish drawn last, a user's
// picture, the ripples reset by a resize.
FrameRun drawFrames(int width, int height, const Mode& mode, bool layer, int frames) {
    OffscreenGl gl(width, height);
    SceneValues values(platform::RandomSource::seeded(5));
    AquariumScene scene(values.settings, values.population, values.background, values.random);
    EXPECT_TRUE(scene.startup(width, height));
    values.population.counts = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    mode.settings(values.settings);
    scene.backgroundTexture = SceneFixture::pictureTexture(mode.transparentPicture, 512, 256);
    const GLuint userPicture = SceneFixture::pictureTexture(mode.transparentPicture, 256, 256);
    scene.backgroundLayer = layer;
    scene.skipHiddenWork = layer;  // the other way draws everything there is

    FrameRun run;
    for (int frame = 0; frame < frames; ++frame) {
        switch (frame) {
        case 20:
            scene.mode = Feed, scene.mouseX = width / 2, scene.mouseY = height / 3,
            scene.feedRequest = true;
            break;
        case 50: values.settings.lightSetting += 35; break;
        case 80: values.settings.fogSetting = 12; break;
        case 95:
            scene.mode = Touch, scene.mouseX = width / 2, scene.mouseY = height / 2,
            scene.buttonDown = true;
            break;
        case 110: values.population.counts[13] = 0; break;  // another species drawn last
        case 140:
            values.background.customImageOn = true,
            values.background.currentImage = std::int32_t(userPicture);
            break;
        case 170: scene.resize(width, height); break;
        case 190:
            scene.mode = Feed, scene.mouseX = width / 3, scene.mouseY = height / 2,
            scene.feedRequest = true;
            break;
        case 200: values.settings.backgroundStyle = 1; break;
        case 215: values.settings.backgroundStyle = 0; break;
        }
        scene.drawFrame();
        run.frames.push_back(fnv1a(gl.pixels()));
        const AquariumScene::LayerUse& use = scene.lastLayerUse();
        run.layered += use.used;
        run.whole += use.whole;
        run.quadOnly += use.quad;
        run.partial +=
            use.used && !use.whole && use.cells < DrawnCells::kCells * DrawnCells::kCells;
        run.mended += use.mended;
    }
    return run;
}

void plain(AquariumSettings&) {}

const Mode kModes[] = {
    {"fixed colour", plain},
    {"gradients, fog and half light",
     [](AquariumSettings& s) {
         s.backManual = s.backAuto = 1;
         s.backFixed = 0;
         s.fogSetting = 10;
         s.lightSetting = 40;
     }},
    {"automatic gradient", [](AquariumSettings& s) { s.backFixed = 0, s.backAuto = 1; }},
    {"no quad", [](AquariumSettings& s) { s.backFixed = 0; }},
    // These two draw as before; a few frames show that they do.
    {"picture with transparent texels", plain, true, false},
    {"no picture", [](AquariumSettings& s) { s.showTerra = 0; }, false, false},
};

struct Screen {
    int width, height;
};
void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.width << "x" << screen.height;
}

class LayeredFrame : public ::testing::TestWithParam<std::tuple<Screen, int>> {};

}  // namespace

// The frame that keeps its background in a layer and redraws only the
// cells the ripples moved shows exactly the pixels of the frame that draws
// everything, in every background mode, on two screens (small ones, to
// keep the test short: the cells are a few dozen pixels, and both leave
// strips where the quad shows).
TEST_P(LayeredFrame, DrawsTheSamePixelsAsTheWholeFrame) {
    const auto [screen, modeIndex] = GetParam();
    const Mode& mode = kModes[modeIndex];
    TempDir dir;
    ScopedEnv config("XDG_CONFIG_HOME", dir.path());
    SceneValues first;
    loadSettingsFile(first.settings, first.population, first.random);

    const int frames = mode.layered ? 220 : 60;
    const FrameRun whole = drawFrames(screen.width, screen.height, mode, false, frames);
    const FrameRun layered = drawFrames(screen.width, screen.height, mode, true, frames);
    int differing = 0, firstDiffering = -1;
    for (int f = 0; f < frames; ++f) {
        if (whole.frames[f] == layered.frames[f]) continue;
        if (firstDiffering < 0) firstDiffering = f;
        ++differing;
    }
    EXPECT_EQ(differing, 0) << "first at frame " << firstDiffering;
    EXPECT_EQ(whole.layered, 0);
    if (!mode.layered) {
        EXPECT_EQ(layered.layered, 0);
        return;
    }
    // Every frame but the 15 without a picture drew from the layer, most
    // of them only in part.
    EXPECT_EQ(layered.layered, frames - 15);
    EXPECT_GT(layered.partial, frames / 2);
    EXPECT_LT(layered.whole, 10);
    EXPECT_GE(layered.mended, 1);  // at least the first frame's fish
    // A drifting gradient redraws only the strips the picture leaves.
    if (std::string(mode.name) == "automatic gradient") {
        EXPECT_GT(layered.quadOnly, frames / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, LayeredFrame,
                         ::testing::Combine(::testing::Values(Screen{800, 450}, Screen{640, 480}),
                                            ::testing::Range(0, int(std::size(kModes)))),
                         [](const ::testing::TestParamInfo<std::tuple<Screen, int>>& param) {
                             const Screen screen = std::get<0>(param.param);
                             std::string name = std::to_string(screen.width) + "x" +
                                                std::to_string(screen.height) + "_";
                             for (const char* c = kModes[std::get<1>(param.param)].name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });
