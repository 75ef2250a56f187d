// The rising bubbles alone: the simulation's step (no GL), and a step with
// the drawing in an offscreen 1920 x 1080 context over a cleared screen,
// finished with glFinish (process CPU includes Mesa's rasteriser threads).
//
//   bubble_bench

#include "OffscreenGl.h"
#include "assets/BuiltInPictures.h"
#include "scene/BubbleDrawing.h"
#include "scene/ScreenGeometry.h"

#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

void bubbleStep(benchmark::State& state) {
    auto random = platform::RandomSource::seeded(1);
    auto streams = std::make_unique<BubbleStreams>();
    streams->reset(int(state.range(0)), screen_geometry::bubbleArea(1920, 1080), random);
    for (auto _ : state) {
        streams->step(random);
        benchmark::DoNotOptimize(streams->bubbles().data());
    }
}
BENCHMARK(bubbleStep)->Arg(100)->Arg(1000);

void bubbleStepAndDraw(benchmark::State& state) {
    OffscreenGl gl(1920, 1080);
    GLuint sprite = 0;
    loadBubbleSprite("", sprite);
    auto random = platform::RandomSource::seeded(1);
    auto streams = std::make_unique<BubbleStreams>();
    streams->reset(int(state.range(0)), screen_geometry::bubbleArea(1920, 1080), random);

    glViewport(0, 0, 1920, 1080);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.4 * 1920 / 1080, 0.4 * 1920 / 1080, -0.4, 0.4, 1, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, -10, 0, 0, -500, 0, 1, 0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (auto _ : state) {
        streams->step(random);
        drawBubbles(*streams, sprite, 1);
        glFinish();
    }
}
BENCHMARK(bubbleStepAndDraw)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
