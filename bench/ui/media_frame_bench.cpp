// Frame timing of the whole program while the user's media works: the real
// program under a private X server, its frame meter on, measured over a
// fixed run.
//
//   media_frame_bench music [seconds]      every second the music dialog
//                                          starts, switches or stops a track
//   media_frame_bench music-idle [seconds] the same list, nothing pressed
//   media_frame_bench pictures [count [megapixels]]
//                                          that many photos in the list at
//                                          start-up, changing every second
//
// Prints the tick spacing (median, 95th percentile, largest), the ticks'
// work, and for pictures the time until all are ready and the resident
// memory with and without them.

#include "ProgramUnderTest.h"
#include "PulseServer.h"
#include "TestTones.h"
#include "platform/ProfileFile.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

// These give the private screen's size and the frame rate that the frame limit and the wait in
// finish assume. A 60 s run asks the program for 60 * 50 = 3000 frames.
constexpr int screenW = 1920, screenH = 1080, fps = 50;
// This is the toolbar's Custom Music button in screen pixels. Clicking it opens the music dialog.
constexpr int customMusicX = 670, toolbarY = 32;
// The play list's header and rows, in pixels.
constexpr int listHeaderPx = 17, rowPx = 17;

// Holds the values parsed from the meter's line. wallMs and cpuMs are totals over the measured
// run, the work and interval fields are in milliseconds, and late is the meter's late_ticks count.
struct Report {
    double wallMs = 0, cpuMs = 0;
    float workP50 = 0, workP95 = 0, workMax = 0, intervalP50 = 0, intervalP95 = 0, intervalMax = 0;
    long long frames = 0, late = 0;
};

// Scans from the first report line, and the ten fields must appear in exactly this order, with
// late_ticks before interval_ms_max. It returns true only when all ten are read.
bool readReport(const std::string& out, Report& r) {
    const auto at = out.find("frame-meter: frames=");
    return at != std::string::npos &&
           std::sscanf(
               out.c_str() + at,
               "frame-meter: frames=%lld wall_ms=%lf cpu_ms=%lf work_ms_p50=%f work_ms_p95=%f "
               "work_ms_max=%f interval_ms_p50=%f interval_ms_p95=%f late_ticks=%lld "
               "interval_ms_max=%f",
               &r.frames, &r.wallMs, &r.cpuMs, &r.workP50, &r.workP95, &r.workMax, &r.intervalP50,
               &r.intervalP95, &r.late, &r.intervalMax) == 10;
}

// The frame rate is frames * 1000 / wallMs: 3000 frames in 60000 ms prints 50.0 fps. CPU per frame
// is the run's total cpuMs divided by frames.
void printReport(const Report& r) {
    std::printf("frames       %lld in %.1f s (%.1f fps), program CPU %.2f ms/frame\n", r.frames,
                r.wallMs / 1000, r.frames * 1000.0 / r.wallMs, r.cpuMs / double(r.frames));
    std::printf("tick spacing %.1f ms median, %.1f ms p95, %.1f ms largest, %lld over 30 ms\n",
                r.intervalP50, r.intervalP95, r.intervalMax, r.late);
    std::printf("tick work    %.1f ms median, %.1f ms p95, %.1f ms largest\n", r.workP50, r.workP95,
                r.workMax);
}

// Returns the first field of /proc/loadavg, the one-minute load, or 0 when the file cannot be
// read.
double loadAverage() {
    std::ifstream in("/proc/loadavg");
    double one = 0;
    in >> one;
    return one;
}

// atol skips the spaces after "VmRSS:" and stops at " kB", giving kilobytes. It returns 0 when the
// process or the line is gone.
long residentKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Checks the latest launch's output every 5 ms. It gives up as soon as the program has ended or
// the deadline passes.
bool waitFor(ProgramUnderTest& program, Subprocess& marlune, const std::string& text,
             std::chrono::seconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (program.errorOutput(program.launches() - 1).find(text) == std::string::npos) {
        if (!marlune.running() || std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// The run's end: the meter's report, or the program's output on failure.
int finish(ProgramUnderTest& program, Subprocess& marlune, int seconds) {
    // A busy machine may draw no more than ten frames a second.
    const auto status = marlune.wait(std::chrono::seconds(30 + seconds * fps / 10));
    // Reads only the output of the latest launch, so a second run on the same ProgramUnderTest
    // does not find the first run's report.
    const std::string out = program.errorOutput(program.launches() - 1);
    Report report;
    // Fails when the wait timed out, when the exit status is nonzero, or when the report line
    // cannot be parsed. The whole output is printed to show why.
    if (!status || *status != 0 || !readReport(out, report)) {
        std::fprintf(stderr, "no frame report:\n%s", out.c_str());
        return 1;
    }
    printReport(report);
    std::printf("load average %.2f at the end\n", loadAverage());
    return 0;
}

int musicRun(bool pressing, int seconds) {
    PulseServer server;
    ProgramUnderTest program(screenW, screenH);
    TempDir tones;
    // The tracks are two wave files and one MP3 in a temporary directory.
    const std::string tracks[] = {tones / "one.wav", tones / "two.wav", tones / "three.mp3"};
    // Each track gets a different third argument: 440, 660 and 880.
    for (int i = 0; i < 3; ++i)
        if (!makeTone(tracks[i], 20.0, 440 + 220 * i)) {
            std::fprintf(stderr, "could not make the tones\n");
            return 1;
        }
    ::mkdir(program.settingsDirectory().c_str(), 0700);
    platform::writeProfileStrings(program.settingsDirectory() + "MarlunSet.ini", "Custom Settings",
                                  {{"RandomMusic", "0"},
                                   {"CycMusic", "1"},
                                   {"RepeatMusic", "0"},
                                   {"OwnMusic", "0"},
                                   {"MusicSum", "3"},
                                   {"MusicList0", tracks[0]},
                                   {"MusicList1", tracks[1]},
                                   {"MusicList2", tracks[2]}});

    // Five seconds of warm-up: the dialog is opened in them.
    Subprocess& marlune =
        program.launch({"PULSE_SERVER=" + server.address(), "MARLUNE_FRAME_WARMUP=250",
                        "MARLUNE_FRAME_LIMIT=" + std::to_string(seconds * fps)});
    // The dialog can only be opened once the main window exists.
    if (!program.waitForWindow("^MarluneScr$")) {
        std::fprintf(stderr, "no frame:\n%s", program.errorOutput().c_str());
        return 1;
    }
    program.click(customMusicX, toolbarY);
    const auto dialog = program.waitForWindow("^Custom Music - ", 5s);
    if (!dialog) {
        std::fprintf(stderr, "no music dialog\n");
        return 1;
    }
    // The dialog's position is the origin that press and row add their offsets to.
    const ProgramUnderTest::Geometry g = program.geometryOf(*dialog);
    // Presses wait for the meter's start line so that every one of them falls inside the measured
    // run.
    if (!waitFor(program, marlune, "frame-meter: start", 30s)) {
        std::fprintf(stderr, "the program did not start measuring:\n%s",
                     program.errorOutput().c_str());
        return 1;
    }
    // Play, a double-click on the second row, one on the third, Stop: a
    // start, two switches and a stop every four seconds.
    const auto press = [&](int x, int y, int w, int h) {
        // Dialog units are 2 px each, and w and h are added unscaled, which gives the centre of a
        // w x h unit box. Play at (270, 83, 38, 11) is clicked 540 + 38 = 578 px right and 166 +
        // 11 = 177 px down.
        program.click(g.x + 2 * x + w, g.y + 2 * y + h);
    };
    const auto row = [&](int i) {
        // This aims at the middle of row i, 130 px in from the dialog's left. Row 1 is 88 + 17 +
        // 17 + 8 = 130 px below the dialog's top.
        const int x = g.x + 2 * 15 + 100, y = g.y + 2 * 44 + listHeaderPx + rowPx * i + rowPx / 2;
        program.xdotool({"mousemove", std::to_string(x), std::to_string(y)});
        // A double-click with button 1, 80 ms between the two clicks.
        program.xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    };
    int actions = 0;
    const auto begin = std::chrono::steady_clock::now();
    // music-idle never enters the loop, so it reports 0 presses and goes straight to waiting for
    // the report.
    for (int k = 0; pressing && marlune.running(); ++k) {
        // Action k falls at k + 0.5 s after begin, so the four-step cycle takes one step a second
        // and repeats every four seconds.
        std::this_thread::sleep_until(begin + std::chrono::seconds(k + 1) - 500ms);
        // The program may have reached its frame limit and exited during the sleep.
        if (!marlune.running()) break;
        switch (k % 4) {
        case 0: press(270, 83, 38, 11); break;  // Play
        case 1: row(1); break;
        case 2: row(2); break;
        case 3: press(270, 97, 38, 11); break;  // Stop
        }
        ++actions;
    }
    std::printf("music, %s: %d presses in the measured run\n",
                pressing ? "start/switch/stop every second" : "idle", actions);
    return finish(program, marlune, seconds);
}

// A photo-like picture: gradients and shapes, so that JPEG works as hard as
// on a photo.
bool makePhoto(const std::string& path, int w, int h, int seed) {
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, h);
    // Sky hues step by 36 degrees with the seed, so seeds 0 to 9 differ and seed 10 repeats seed
    // 0's hue.
    sky.setColorAt(0, QColor::fromHsv(seed * 36 % 360, 120, 230));
    sky.setColorAt(1, QColor::fromHsv((seed * 36 + 120) % 360, 200, 90));
    painter.fillRect(image.rect(), sky);
    // Seeding with the photo's index makes each photo the same from run to run.
    std::mt19937 random{std::uint32_t(seed)};
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromHsv(int(random() % 360), 150, int(random() % 256)));
        painter.setPen(Qt::NoPen);
        // The ellipses are 40 to 439 px wide and high, placed anywhere in the picture.
        painter.drawEllipse(int(random() % w), int(random() % h), 40 + int(random() % 400),
                            40 + int(random() % 400));
    }
    painter.end();
    return image.save(QString::fromStdString(path), "JPEG", 90);
}

// Runs the program with `count` photos in its list; the resident memory
// once they are ready, or -1.
long picturesRun(ProgramUnderTest& program, const std::vector<std::string>& photos, int seconds,
                 bool report) {
    // OwnImage is 1 only when there are photos, so the bare run keeps the same section with an
    // empty list.
    std::vector<std::pair<std::string, std::string>> entries = {
        {"RandomImage", "0"}, {"CycImage", "1"},
        {"RepeatImage", "0"}, {"OwnImage", photos.empty() ? "0" : "1"},
        {"ImageTime", "1"},   {"ImageSum", std::to_string(photos.size())}};
    for (std::size_t i = 0; i < photos.size(); ++i)
        entries.emplace_back("ImageList" + std::to_string(i), photos[i]);
    ::mkdir(program.settingsDirectory().c_str(), 0700);
    ::unlink((program.settingsDirectory() + "MarlunSet.ini").c_str());
    // The file was removed just above, so no ImageList entries from an earlier call remain.
    platform::writeProfileStrings(program.settingsDirectory() + "MarlunSet.ini", "Custom Images",
                                  entries);

    // No warm-up: the loading happens in the first frames.
    Subprocess& marlune = program.launch(
        {"MARLUNE_FRAME_WARMUP=1", "MARLUNE_FRAME_LIMIT=" + std::to_string(seconds * fps)});
    // A value of -1 means memory was never sampled. That happens when the pictures do not report
    // ready within the run's seconds.
    long rss = -1;
    if (photos.empty()) {
        // Without photos, memory is sampled halfway through the run.
        std::this_thread::sleep_for(std::chrono::seconds(seconds / 2));
        rss = residentKb(marlune.pid());
    } else if (waitFor(program, marlune, "frame-meter: pictures ready",
                       std::chrono::seconds(seconds))) {
        std::this_thread::sleep_for(1s);
        rss = residentKb(marlune.pid());
    }
    // A failed finish also yields -1, which picturesBench treats as failure.
    if (finish(program, marlune, seconds) != 0) return -1;
    const std::string out = program.errorOutput(program.launches() - 1);
    // The ready time is the number right after the prefix in the latest launch's output.
    const auto ready = out.find("frame-meter: pictures ready ms=");
    if (report && ready != std::string::npos)
        std::printf(
            "all %zu pictures ready %.0f ms after the view started\n", photos.size(),
            std::atof(out.c_str() + ready + std::strlen("frame-meter: pictures ready ms=")));
    return rss;
}

int picturesBench(int count, double megapixels) {
    ProgramUnderTest program(screenW, screenH);
    TempDir dir;
    // Keeps a 4:3 shape: 12 megapixels gives h = sqrt(9e6) = 3000 and w = 4000.
    const int h = int(std::sqrt(megapixels * 1e6 * 3 / 4)), w = h * 4 / 3;
    std::vector<std::string> photos;
    for (int i = 0; i < count; ++i) {
        photos.push_back(dir / ("photo" + std::to_string(i) + ".jpg"));
        if (!makePhoto(photos.back(), w, h, i)) return 1;
    }
    std::printf("%d photos of %dx%d (%.1f MP) at start-up\n", count, w, h, w * h / 1e6);
    std::printf("-- without pictures --\n");
    // The bare run lasts 10 s and the run with photos 20 s. Each is its own launch of the same
    // program object.
    const long bare = picturesRun(program, {}, 10, false);
    std::printf("-- with them, changing every second --\n");
    const long full = picturesRun(program, photos, 20, true);
    if (bare < 0 || full < 0) return 1;
    // The per-picture cost is the difference spread over count. For example, 200 MB bare and 1400
    // MB with 10 pictures gives 120.0 MB a picture.
    std::printf("resident memory %ld MB bare, %ld MB with the pictures: %.1f MB a picture\n",
                bare / 1024, full / 1024, (full - bare) / 1024.0 / count);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // With no arguments this runs music for 60 s. pictures defaults to 10 photos of 12 megapixels.
    const std::string what = argc > 1 ? argv[1] : "music";
    std::printf("load average %.2f at the start\n", loadAverage());
    if (what == "music" || what == "music-idle")
        return musicRun(what == "music", argc > 2 ? std::atoi(argv[2]) : 60);
    if (what == "pictures")
        return picturesBench(argc > 2 ? std::atoi(argv[2]) : 10,
                             argc > 3 ? std::atof(argv[3]) : 12);
    std::fprintf(
        stderr,
        "usage: media_frame_bench music|music-idle [seconds] | pictures [count [megapixels]]\n");
    return 2;
}
