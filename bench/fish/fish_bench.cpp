// The fish's share of a frame. Picking and drawing run in an offscreen
// context on Mesa's software renderer at 1920 x 1080, the frame's view.

#include "OffscreenGl.h"
#include "fish/FishPicking.h"
#include "fish/FishTank.h"
#include "fish/FishTankDrawing.h"

#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
const TankBounds kTank{-59, 59, 21, -21, -50};

OffscreenGl& context() {
    static OffscreenGl gl(kWidth, kHeight);
    return gl;
}

void useFrameView() {
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.4 * kWidth / kHeight, 0.4 * kWidth / kHeight, -0.4, 0.4, 1.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, -10, 0, 0, -500, 0, 1, 0);
}

FishPopulation fullTank() {
    FishPopulation population;
    population.counts.fill(1);
    return population;
}

// A full tank in Feed mode with a few flakes falling among the fish.
struct Scene {
    platform::RandomSource random;
    FishTank tank{random};
    FishPicking picking;
    FishPopulation population = fullTank();
    Scene() {
        context();
        tank.layout(kTank, random);
        tank.initFlakes(random);
        for (int i = 0; i < 4; ++i) tank.flakes[i].place(float(i * 12 - 18), 5, -70, random);
    }
    void keepFeeding() {
        for (int i = 0; i < 4; ++i)
            if (!tank.flakes[i].isActive()) tank.flakes[i].place(float(i * 12 - 18), 5, -70, random);
    }
};

// The per-frame steps of 14 fish and the flakes, without drawing.
void BM_SimulateFourteenFish(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.tank.advanceFish(scene.population, FishInteraction::Feed, scene.random);
        scene.tank.separateVertically(scene.population, scene.random);
        scene.tank.advanceFlakes(scene.random);
        scene.keepFeeding();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SimulateFourteenFish);

// 14 fish drawn with a skin and advanced, until the renderer is done.
void BM_DrawFourteenFish(benchmark::State& state) {
    Scene scene;
    std::vector<unsigned char> skin(256 * 256 * 3, 200);
    GLuint texture;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 256, 256, 0, GL_RGB, GL_UNSIGNED_BYTE, skin.data());
    GLuint textures[kSpeciesCount];
    for (GLuint& t : textures) t = texture;
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT1);
    glEnable(GL_COLOR_MATERIAL);
    for (auto _ : state) {
        useFrameView();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawAndAdvanceFish(scene.tank, scene.population, FishInteraction::Feed, scene.random, textures);
        glFinish();
    }
    glDisable(GL_LIGHTING);
    glDeleteTextures(1, &texture);
}
BENCHMARK(BM_DrawFourteenFish)->Unit(benchmark::kMillisecond);

// One click in Touch mode: every fish of the tank through the selection
// buffer (a click on empty water tests them all), or only the first.
void BM_PickOneFish(benchmark::State& state) {
    const bool onTheFirstFish = state.range(0) != 0;
    Scene scene;
    for (auto _ : state) {
        state.PauseTiming();
        useFrameView();
        Fish& first = scene.tank.fish[0];
        first.x = 0, first.y = 0, first.z = -90;
        state.ResumeTiming();
        bool buttonDown = true;
        scene.picking.runFishPicking(scene.tank, onTheFirstFish ? kWidth / 2 : 5,
                                     onTheFirstFish ? kHeight / 2 : 5, buttonDown, FishInteraction::Touch,
                                     scene.population, scene.random);
        glFinish();
    }
}
BENCHMARK(BM_PickOneFish)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A frame of Feed mode with a click pending: the strips swept and both
// selection passes run.
void BM_FeedPickPending(benchmark::State& state) {
    Scene scene;
    useFrameView();
    for (auto _ : state) {
        bool feedRequest = true;
        scene.picking.runFeedPicking(scene.tank, 5, 5, feedRequest, scene.random);  // a corner: never completes
        glFinish();
    }
}
BENCHMARK(BM_FeedPickPending)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
