#include "ScopedEnv.h"
#include "TempDir.h"
#include "controls/DigitalClock.h"
#include "ui/FishSettingsDialog.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <sys/stat.h>

// The toolbar's 500 ms clock tick: three full redraws of the clock's
// surface (back colour, fore colour, time), as the toolbar makes them.
static void BM_ClockTick(benchmark::State& state) {
    DigitalClock clock;
    clock.resize(120, 30);
    clock.grab();  // the first paint makes the surface
    int second = 0;
    for (auto _ : state) {
        clock.SetBackColor(Qt::black);
        clock.SetForeColor(QColor(0, 255, 0));
        clock.SetTime(13, 17, second++ % 60);
    }
}
BENCHMARK(BM_ClockTick)->Unit(benchmark::kMicrosecond);

// The dialog's 500 ms save in a settings file that holds every section and
// a long music list: the file read and compared, the counts applied to the
// tank, and with `changed` the file rewritten because its counts differ.
static void BM_FishSettingsSave(benchmark::State& state) {
    const bool changed = state.range(0) != 0;
    TempDir config;
    ScopedEnv env;
    env.set("XDG_CONFIG_HOME", config.path());
    ::mkdir((config / "marlune").c_str(), 0700);
    std::string settings = "[Aquarium Settings]\n";
    for (int i = 0; i < 27; ++i)
        settings += "KEY" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    settings += "[Custom Settings]\nMusicSum=200\n";
    for (int i = 0; i < 200; ++i)
        settings += "MusicList" + std::to_string(i) + "=/home/someone/Music/album/track " +
                    std::to_string(i) + ".mp3\n";
    const std::string path = config / "marlune/MarlunSet.ini";
    writeFile(path, settings);

    QWidget owner;
    FishPopulation population;
    FishSettingsDialog dialog(&owner, population);
    dialog.saveAndApply();
    const std::string other = settings + "[Fish Number]\nFish0=5\n";
    for (auto _ : state) {
        if (changed) {
            state.PauseTiming();
            writeFile(path, other);
            state.ResumeTiming();
        }
        dialog.saveAndApply();
    }
}
BENCHMARK(BM_FishSettingsSave)->ArgName("changed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
