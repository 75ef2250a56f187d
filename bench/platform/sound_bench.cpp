#include "PulseServer.h"
#include "TempDir.h"
#include "TestTones.h"
#include "platform/WavePlayer.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

using Clock = std::chrono::steady_clock;

namespace {

std::unique_ptr<TempDir> media;

std::string loopFile() { return *media / "Music.wav"; }

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

// From the play call (the whole file read included) to the first buffer
// the output takes from the loop.
static void BM_WaveLoopStart(benchmark::State& state) {
    platform::WavePlayer player;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!player.playLooping(loopFile())) {
            state.SkipWithError("no output");
            break;
        }
        while (player.bytesFed() == 0) std::this_thread::yield();
        state.SetIterationTime(seconds(Clock::now() - start));
        player.stop();
    }
}
BENCHMARK(BM_WaveLoopStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The stop call while the loop plays: queued sound dropped, stream closed.
static void BM_WaveLoopStop(benchmark::State& state) {
    platform::WavePlayer player;
    for (auto _ : state) {
        state.PauseTiming();
        player.playLooping(loopFile());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        state.ResumeTiming();
        player.stop();
    }
}
BENCHMARK(BM_WaveLoopStop)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // A private home and sound server, so nothing reaches the user's.
    TempDir home;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        ::setenv(name, home.path().c_str(), 1);
    PulseServer server;
    ::setenv("PULSE_SERVER", server.address().c_str(), 1);
    media = std::make_unique<TempDir>();
    // A loop the size of the built-in one: 32 seconds of 16-bit stereo.
    if (!makeTone(loopFile(), 32.0)) return 1;
    QCoreApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    media.reset();
    return 0;
}
