// Frame benchmark: the real program under a private X server, measured over
// a fixed number of frames after a warm-up. Prints the program's CPU time
// per frame (user + system), the X server's, the frame rate, and how the
// ticks' work and spacing spread.
//
//   frame_bench [width height frames [KEY=VALUE ...]]     (default 1920 1080 500)
//
// Each KEY=VALUE is written to the "Aquarium Settings" section of a
// settings file the program starts with (for example QIPAONUM=1000); the
// keys left out, and the fish counts, come as a fresh file gives them.
// MARLUNE_BENCH_PROGRAM names another build of the program to measure.

#include "ProgramUnderTest.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

// User + system CPU of a process, in milliseconds.
double processCpuMs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return (utime + stime) * 1000.0 / ::sysconf(_SC_CLK_TCK);
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 1920;
    const int height = argc > 2 ? std::atoi(argv[2]) : 1080;
    const int frames = argc > 3 ? std::atoi(argv[3]) : 500;

    ProgramUnderTest program(width, height);
    if (const char* other = std::getenv("MARLUNE_BENCH_PROGRAM")) program.useBinary(other);
    if (argc > 4) {
        std::filesystem::create_directories(program.settingsDirectory());
        std::ofstream ini(program.settingsDirectory() + "MarlunSet.ini");
        ini << "[Aquarium Settings]\n";
        for (int i = 4; i < argc; ++i) ini << argv[i] << "\n";
    }
    Subprocess& marlune = program.launch({"MARLUNE_FRAME_LIMIT=" + std::to_string(frames)});

    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (program.errorOutput().find("frame-meter: start") == std::string::npos) {
        if (!marlune.running() || std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "the program did not start measuring:\n%s", program.errorOutput().c_str());
            return 1;
        }
        std::this_thread::sleep_for(1ms);
    }
    const double serverStart = processCpuMs(program.serverPid());
    const auto status = marlune.wait(std::chrono::seconds(10 + frames / 5));
    const double serverMs = processCpuMs(program.serverPid()) - serverStart;
    if (!status || *status != 0) {
        std::fprintf(stderr, "the program did not end cleanly:\n%s", program.errorOutput().c_str());
        return 1;
    }

    const std::string out = program.errorOutput();
    const auto at = out.find("frame-meter: frames=");
    double wallMs = 0, cpuMs = 0;
    int measured = 0;
    if (at == std::string::npos ||
        std::sscanf(out.c_str() + at, "frame-meter: frames=%d wall_ms=%lf cpu_ms=%lf", &measured,
                    &wallMs, &cpuMs) != 3) {
        std::fprintf(stderr, "no frame report:\n%s", out.c_str());
        return 1;
    }
    std::printf("screen %dx%d, %d frames\n", width, height, measured);
    std::printf("program CPU  %.2f ms/frame\n", cpuMs / measured);
    std::printf("X server CPU %.2f ms/frame\n", serverMs / measured);
    std::printf("frame rate   %.1f fps\n", measured * 1000.0 / wallMs);
    float workP50 = 0, workP95 = 0, workMax = 0, intervalP50 = 0, intervalP95 = 0, intervalMax = 0;
    long long late = 0;
    const auto ticks = out.find("work_ms_p50=", at);
    if (ticks != std::string::npos &&
        std::sscanf(out.c_str() + ticks,
                    "work_ms_p50=%f work_ms_p95=%f work_ms_max=%f interval_ms_p50=%f "
                    "interval_ms_p95=%f late_ticks=%lld interval_ms_max=%f",
                    &workP50, &workP95, &workMax, &intervalP50, &intervalP95, &late,
                    &intervalMax) == 7) {
        std::printf("tick work    %.1f ms median, %.1f ms p95, %.1f ms max\n", workP50, workP95, workMax);
        std::printf(
            "tick spacing %.1f ms median, %.1f ms p95, %.1f ms largest, %lld ticks over 30 ms\n",
            intervalP50, intervalP95, intervalMax, late);
    }
    return 0;
}
