// What the Custom Music dialog costs the user-interface thread, which also
// draws the aquarium, with a real media player on a private PulseAudio
// server's null sink: the 200 ms poll while a track plays, and the press
// of Play or Stop (a track opened and started, or ended).
//
//   music_player_bench   (runs on Qt's offscreen platform)

#include "PulseServer.h"
#include "TempDir.h"
#include "TestTones.h"
#include "ui/MusicDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<TempDir> media;

MusicDialog::Setup setup() {
    MusicDialog::Setup s;
    s.random = [] { return 0; };
    return s;
}

// Lets the player's messages arrive, as the event loop between frames does.
void settle(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

// The dialog's 200 ms timer while a track plays.
static void BM_PollWhilePlaying(benchmark::State& state) {
    QWidget owner;
    MusicDialog dialog(&owner, setup());
    dialog.addMusicFile(*media / "long.wav");
    dialog.checkButton(MusicControl::OnOff)->click();
    settle(500);
    for (auto _ : state) dialog.tick();
    state.counters["playing"] =
        dialog.playList().playerState() == MusicPlayList::PlayerState::Playing;
    dialog.button(MusicControl::Stop)->click();
}
BENCHMARK(BM_PollWhilePlaying)->Unit(benchmark::kMicrosecond);

// Play pressed (a track opened and started; state.range(0): 0 wave, 1
// MP3), then Stop, each timed on its own: the frame after either waits
// this long at most.
static void BM_PlayThenStop(benchmark::State& state) {
    QWidget owner;
    MusicDialog dialog(&owner, setup());
    dialog.addMusicFile(*media / (state.range(0) ? "long.mp3" : "long.wav"));
    double stopSeconds = 0, worstPlay = 0, worstStop = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        dialog.button(MusicControl::Play)->click();
        const double play = seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(play);
        settle(300);
        start = std::chrono::steady_clock::now();
        dialog.button(MusicControl::Stop)->click();
        const double stop = seconds(std::chrono::steady_clock::now() - start);
        settle(100);
        stopSeconds += stop;
        worstPlay = std::max(worstPlay, play);
        worstStop = std::max(worstStop, stop);
    }
    state.counters["stop_ms"] = 1e3 * stopSeconds / double(state.iterations());
    state.counters["worst_play_ms"] = 1e3 * worstPlay;
    state.counters["worst_stop_ms"] = 1e3 * worstStop;
}
BENCHMARK(BM_PlayThenStop)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_MEDIA_BACKEND", "gstreamer", 1);
    media = std::make_unique<TempDir>();
    // The settings file in a directory of the bench's own.
    ::setenv("XDG_CONFIG_HOME", media->path().c_str(), 1);
    ::mkdir((*media / "marlune").c_str(), 0700);
    if (!makeTone(*media / "long.wav", 30.0) || !makeTone(*media / "long.mp3", 30.0)) return 1;
    auto server = std::make_unique<PulseServer>();
    ::setenv("PULSE_SERVER", server->address().c_str(), 1);
    {
        QApplication app(argc, argv);
        benchmark::RunSpecifiedBenchmarks();
    }
    server.reset();
    media.reset();
    return 0;
}
