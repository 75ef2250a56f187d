// The scene's drawing alone, in an offscreen context with no X server: one
// frame of the empty tank (background and rippling picture) per iteration,
// finished with glFinish. Process CPU time includes Mesa's rasteriser threads.
// `layers` takes the picture (1) and the quad too (0) away, to show what each costs;
// `layer` keeps the background in the offscreen layer (1) or draws it whole (0).

#include "OffscreenGl.h"
#include "TempDir.h"
#include "platform/RandomSource.h"
#include "scene/AquariumScene.h"
#include "settings/AquariumSettings.h"

#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// A picture the size of the built-in one, with mipmaps, no transparent texel.
GLuint pictureTexture() {
    constexpr int kWidth = 2048, kHeight = 1024;
    std::vector<std::uint8_t> rgba(std::size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = &rgba[(std::size_t(y) * kWidth + x) * 4];
            p[0] = std::uint8_t(20 + (x * 7 + y) % 200);
            p[1] = std::uint8_t(30 + (y * 3) % 200);
            p[2] = std::uint8_t(60 + (x ^ y) % 150);
            p[3] = 255;
        }
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    return name;
}

void sceneFrame(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    const bool skipHiddenWork = state.range(2) != 0;
    const int layers = int(state.range(3));  // 0 none, 1 the quad, 2 the quad and the picture
    const bool backgroundLayer = state.range(4) != 0;
    TempDir dir;
    ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    OffscreenGl gl(width, height);
    AquariumSettings settings;
    FishPopulation population;
    const BackgroundChoice background;
    platform::RandomSource random;
    AquariumScene scene(settings, population, background, random);
    if (!scene.startup(width, height)) {
        state.SkipWithError("start-up failed");
        return;
    }
    scene.backgroundTexture = pictureTexture();
    scene.skipHiddenWork = skipHiddenWork;
    scene.backgroundLayer = backgroundLayer;
    if (layers < 2) settings.backgroundStyle = 1;
    if (layers < 1) settings.backFixed = 0;
    for (int warm = 0; warm < 20; ++warm) scene.drawFrame();
    glFinish();
    for (auto _ : state) {
        scene.drawFrame();
        glFinish();
    }
    // Which drawing the last frame could leave out.
    const AquariumScene::Shortcuts& left = scene.lastShortcuts();
    state.counters["no_quad"] = left.background;
    state.counters["no_fog"] = left.fog;
    state.counters["no_blend"] = left.blending;
    state.counters["no_mipmaps"] = left.mipmaps;
}

// The user's pictures at 1920 x 1080: `change` 0 shows one picture every
// frame; 1 changes between two every frame; 2 shows a picture never drawn
// before every frame (its first frame looks the texture over once). What a
// picture change costs is the difference to the steady frame.
void pictureChange(benchmark::State& state) {
    const int change = int(state.range(0));
    constexpr int width = 1920, height = 1080;
    TempDir dir;
    ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    OffscreenGl gl(width, height);
    AquariumSettings settings;
    FishPopulation population;
    BackgroundChoice background;
    platform::RandomSource random;
    AquariumScene scene(settings, population, background, random);
    if (!scene.startup(width, height)) {
        state.SkipWithError("start-up failed");
        return;
    }
    scene.backgroundTexture = pictureTexture();
    scene.skipHiddenWork = true;
    const GLuint pictures[2] = {pictureTexture(), pictureTexture()};
    background.customImageOn = true;
    background.currentImage = std::int32_t(pictures[0]);
    for (int warm = 0; warm < 20; ++warm) {
        background.currentImage = std::int32_t(pictures[warm % 2]);
        scene.drawFrame();
    }
    glFinish();
    int frame = 0;
    GLuint fresh = 0;
    for (auto _ : state) {
        if (change == 1) background.currentImage = std::int32_t(pictures[++frame % 2]);
        if (change == 2) {
            state.PauseTiming();
            if (fresh) {
                scene.forgetTexture(fresh);
                glDeleteTextures(1, &fresh);
            }
            fresh = pictureTexture();
            background.currentImage = std::int32_t(fresh);
            glFinish();
            state.ResumeTiming();
        }
        scene.drawFrame();
        glFinish();
    }
}

}  // namespace

BENCHMARK(pictureChange)
    ->ArgName("change")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(40)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(sceneFrame)
    ->ArgNames({"width", "height", "shortcuts", "layers", "layer"})
    ->Args({1920, 1080, 1, 2, 1})
    ->Args({1920, 1080, 1, 2, 0})
    ->Args({1920, 1080, 0, 2, 0})
    ->Args({1920, 1080, 1, 1, 0})
    ->Args({1920, 1080, 1, 0, 0})
    ->Args({1366, 768, 1, 2, 1})
    ->Args({1366, 768, 1, 2, 0})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
