// Start-up cost of the built-in pictures: unpacking, descrambling, loading
// and deleting the background and the fourteen fish skins, as the scene's
// start-up does, in an offscreen GL context.
//
//   startup_textures_bench

#include "OffscreenGl.h"
#include "TempDir.h"
#include "assets/BuiltInPictures.h"
#include "assets/TextureLoaders.h"
#include "assets/Unpacking.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

void BuiltInPictures(benchmark::State& state) {
    OffscreenGl gl{16, 16};
    TempDir dir;
    for (auto _ : state) {
        GLuint background = 0, species[14] = {};
        loadBuiltInPictures(dir.path() + "/", background, species);
        glFinish();
        state.PauseTiming();
        glDeleteTextures(1, &background);
        glDeleteTextures(14, species);
        state.ResumeTiming();
    }
}
BENCHMARK(BuiltInPictures)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The background alone, split into its steps.
void BackgroundUnpackOnly(benchmark::State& state) {
    TempDir dir;
    for (auto _ : state) unpackResource(154, dir.path() + "/", "BackGround0");
}
BENCHMARK(BackgroundUnpackOnly)->Unit(benchmark::kMillisecond);

void BackgroundLoadOnly(benchmark::State& state) {
    OffscreenGl gl{16, 16};
    TempDir dir;
    unpackResource(154, dir.path() + "/", "BackGround0");
    for (auto _ : state) {
        GLuint name = 0;
        loadKeyedMipmapTexture(dir.path() + "/BackGround0.bmp", name);
        glFinish();
        state.PauseTiming();
        glDeleteTextures(1, &name);
        state.ResumeTiming();
    }
}
BENCHMARK(BackgroundLoadOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
