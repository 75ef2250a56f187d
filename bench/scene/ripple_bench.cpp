// The ripple step, the hottest loop of the frame, in the frame's own
// pattern: a drop near the middle at a random offset, then a step, at a
// screen size where every slot stays busy. Also the plain loop it must
// match, for comparison.

#include "scene/RippleSurface.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kOffsets[] = {-200, -150, -100, -50, 0, 50, 100, 150, 200};

// A surface after enough frames for every slot to be busy.
std::unique_ptr<RippleSurface> busySurface(int width, int height) {
    auto surface = std::make_unique<RippleSurface>();
    surface->resize(width, height);
    std::srand(1);
    for (int frame = 0; frame < 400; ++frame) {
        surface->drop(kOffsets[std::rand() % 9] + width / 2, height / 2 + 50);
        surface->step();
    }
    return surface;
}

template <void (RippleSurface::*Step)()>
void rippleStep(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    auto surface = busySurface(width, height);
    int busy = 0;
    for (auto _ : state) {
        surface->drop(kOffsets[std::rand() % 9] + width / 2, height / 2 + 50);
        (surface.get()->*Step)();
        benchmark::DoNotOptimize(surface->vertex(16, 16));
    }
    for (int k = 0; k < RippleSurface::kSlots; ++k) busy += surface->busy(k);
    state.counters["busy_slots"] = busy;
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({1920, 1080})->Args({1366, 768})->Args({1024, 768})->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(rippleStep<&RippleSurface::step>)->Name("RippleStep")->Apply(sizes);
BENCHMARK(rippleStep<&RippleSurface::stepEveryVertexAndSlot>)->Name("RippleStepPlainLoop")->Apply(sizes);

BENCHMARK_MAIN();
