// Frame benchmark: the real program under a private X server, measured over
// a fixed number of frames after a warm-up, at 1920 x 1080, 2560 x 1440 and
// 1366 x 768, with the background layer (new) and with the whole
// background drawn every frame (old). For each: the program's CPU time per
// frame (user + system, Mesa's threads included), the X server's, the frame
// rate, the resident memory, the time from launch to the first frame on the
// screen, and the machine's load when the run began. With XScreenSaver's
// glschool installed, it runs under the same kind of server for comparison:
// its CPU per second (it paces itself; it reports no frames).
//
//   frame_bench [frames]                                   (default 300, every size)
//   frame_bench width height [frames [KEY=VALUE ...]]      (one size)
//
// Each KEY=VALUE is written to the "Aquarium Settings" section of the
// settings file the program starts with (for example QIPAONUM=1000).
// MARLUNE_BENCH_PROGRAM names another build of the program to measure.

#include "ProcessStats.h"
#include "ProgramUnderTest.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

const char* const kGlschool = "/usr/libexec/xscreensaver/glschool";

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

struct Figures {
    bool ok = false;
    double programMs = 0, serverMs = 0, fps = 0, rssMb = 0, firstSwapMs = 0, largestGapMs = 0;
    std::string load;
};

Figures measureProgram(int width, int height, int frames, bool layer,
                       const std::vector<std::string>& settings) {
    Figures f;
    f.load = loadAverage();
    ProgramUnderTest program(width, height);
    if (const char* other = std::getenv("MARLUNE_BENCH_PROGRAM")) program.useBinary(other);
    // Fourteen fish, one of each species.
    std::filesystem::create_directories(program.settingsDirectory());
    std::ofstream ini(program.settingsDirectory() + "MarlunSet.ini");
    ini << "[Fish Number]\n";
    for (int i = 0; i < 14; ++i) ini << "Fish" << i << "=1\n";
    ini << "[Aquarium Settings]\n";
    for (const std::string& setting : settings) ini << setting << "\n";
    ini.close();
    Subprocess& marlune =
        program.launch({"MARLUNE_FRAME_LIMIT=" + std::to_string(frames),
                        std::string("MARLUNE_BACKGROUND_LAYER=") + (layer ? "1" : "0"),
                        "MARLUNE_LAUNCHED_AT=" + std::to_string(monotonicNs())});
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (program.errorOutput().find("frame-meter: start") == std::string::npos) {
        if (!marlune.running() || std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "the program did not start measuring:\n%s", program.errorOutput().c_str());
            return f;
        }
        std::this_thread::sleep_for(1ms);
    }
    const double serverStart = processCpuMs(program.serverPid());
    // Resident memory sampled through the measured frames; the largest counts.
    std::optional<int> status;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10 + frames / 5);
    double serverMs = 0;
    while (!status && std::chrono::steady_clock::now() < end) {
        f.rssMb = std::max(f.rssMb, residentMb(marlune.pid()));
        serverMs = processCpuMs(program.serverPid()) - serverStart;
        status = marlune.wait(100ms);
    }
    if (!status || *status != 0) {
        std::fprintf(stderr, "the program did not end cleanly:\n%s", program.errorOutput().c_str());
        return f;
    }
    serverMs = processCpuMs(program.serverPid()) - serverStart;

    const std::string out = program.errorOutput();
    const auto at = out.find("frame-meter: frames=");
    double wallMs = 0, cpuMs = 0;
    int measured = 0;
    if (at == std::string::npos ||
        std::sscanf(out.c_str() + at, "frame-meter: frames=%d wall_ms=%lf cpu_ms=%lf", &measured,
                    &wallMs, &cpuMs) != 3) {
        std::fprintf(stderr, "no frame report:\n%s", out.c_str());
        return f;
    }
    const auto swap = out.find("frame-meter: first_swap_ms=");
    if (swap != std::string::npos)
        std::sscanf(out.c_str() + swap, "frame-meter: first_swap_ms=%lf", &f.firstSwapMs);
    const auto gap = out.find("interval_ms_max=", at);
    if (gap != std::string::npos)
        std::sscanf(out.c_str() + gap, "interval_ms_max=%lf", &f.largestGapMs);
    f.programMs = cpuMs / measured;
    f.serverMs = serverMs / measured;
    f.fps = measured * 1000.0 / wallMs;
    f.ok = true;
    return f;
}

// glschool for a few seconds under its own server: CPU per second of its
// own and of the server, and its resident memory.
void measureGlschool(int width, int height) {
    if (::access(kGlschool, X_OK) != 0) return;
    const std::string load = loadAverage();
    ProgramUnderTest server(width, height);
    Subprocess::Options options;
    options.argv = {kGlschool, "-window", "-geometry",
                    std::to_string(width) + "x" + std::to_string(height) + "+0+0"};
    options.env = environmentWith({"DISPLAY=" + server.display()});
    Subprocess glschool(options);
    std::this_thread::sleep_for(2s);  // its start-up
    const double cpu0 = processCpuMs(glschool.pid()), server0 = processCpuMs(server.serverPid());
    const auto start = std::chrono::steady_clock::now();
    double rss = 0;
    while (std::chrono::steady_clock::now() - start < 8s) {
        rss = std::max(rss, residentMb(glschool.pid()));
        std::this_thread::sleep_for(100ms);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = (processCpuMs(glschool.pid()) - cpu0) / seconds;
    const double serverCpu = (processCpuMs(server.serverPid()) - server0) / seconds;
    if (!glschool.running()) {
        std::printf("%-9s %-9s  ended early\n", "", "glschool");
        return;
    }
    glschool.kill(SIGTERM);
    std::printf("%-9s %-9s  %8s %8s  %6s  %6.0f  %8s  %7s  CPU %.0f + %.0f ms/s  load %s\n", "",
                "glschool", "", "", "", rss, "", "", cpu, serverCpu, load.c_str());
}

void measureSize(int width, int height, int frames, const std::vector<std::string>& settings = {}) {
    for (bool layer : {false, true}) {
        const Figures f = measureProgram(width, height, frames, layer, settings);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        if (!f.ok) {
            std::printf("%-9s %-9s  failed\n", size.c_str(), layer ? "new" : "old");
            continue;
        }
        const double perSecond = (f.programMs + f.serverMs) * f.fps;
        std::printf("%-9s %-9s  %8.2f %8.2f  %6.1f  %6.0f  %8.0f  %7.1f  CPU %.0f ms/s  load %s\n",
                    size.c_str(), layer ? "new" : "old", f.programMs, f.serverMs, f.fps, f.rssMb,
                    f.firstSwapMs, f.largestGapMs, perSecond, f.load.c_str());
        std::fflush(stdout);
    }
    measureGlschool(width, height);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("%-9s %-9s  %8s %8s  %6s  %6s  %8s  %7s\n", "screen", "path", "prog ms", "X ms",
                "fps", "RSS MB", "1st swap", "max gap");
    if (argc > 2) {
        const std::vector<std::string> settings(argv + std::min(argc, 4), argv + argc);
        measureSize(std::atoi(argv[1]), std::atoi(argv[2]), argc > 3 ? std::atoi(argv[3]) : 300,
                    settings);
        return 0;
    }
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    for (const auto& [width, height] : {std::pair{1920, 1080}, {2560, 1440}, {1366, 768}})
        measureSize(width, height, frames);
    return 0;
}
