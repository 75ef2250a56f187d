#include "ui/MusicPlayList.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The media player as the dialog drives it, doing nothing.
struct Quiet : MusicOutput {
    void openTrack(const std::string&) override {}
    void playTrack() override {}
    void stopTrack() override {}
    void clearSelection() override {}
    void redrawRow(int) override {}
    void reportUnplayable(const std::string&) override {}
};

MusicPlayList playingList(Quiet& output, MusicPlayList::PlayMode mode) {
    MusicPlayList list(output, [n = 12345u]() mutable { return int((n = n * 1103515245u + 12345u) >> 1); });
    for (int i = 0; i < 200; ++i) list.add("/home/someone/Music/album/track " + std::to_string(i) + ".mp3");
    list.setPlayMode(mode);
    list.playClicked(-1);
    return list;
}

}  // namespace

// The dialog's 200 ms tick while a track plays on.
static void BM_MusicPoll(benchmark::State& state) {
    Quiet output;
    MusicPlayList list = playingList(output, MusicPlayList::PlayMode::RepeatAll);
    int position = 0;
    for (auto _ : state) {
        list.poll(position += 200);
        benchmark::DoNotOptimize(list.customMusicOn());
    }
}
BENCHMARK(BM_MusicPoll);

// The tick that brings a track's end: the next track chosen and opened.
static void BM_MusicPollAtTrackEnd(benchmark::State& state) {
    Quiet output;
    MusicPlayList list = playingList(output, MusicPlayList::PlayMode(state.range(0)));
    for (auto _ : state) {
        list.poll(180000, MusicPlayList::TrackNews::Ended);
        benchmark::DoNotOptimize(list.currentTrack());
    }
}
BENCHMARK(BM_MusicPollAtTrackEnd)->ArgName("mode")->Arg(0)->Arg(1)->Arg(2);

BENCHMARK_MAIN();
