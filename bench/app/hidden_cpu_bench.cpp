// What the aquarium costs when no one can see it: the program's CPU share
// over a stretch of seconds while shown, minimised, shown again, and
// covered by another full-screen window, under Openbox in a private Xvfb.
//
//   hidden_cpu_bench [seconds]     (default 10)

#include "HostWindow.h"
#include "ProcessStats.h"
#include "ProgramUnderTest.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The share of one core the process used over `seconds`, in per cent.
double cpuShare(pid_t pid, int seconds) {
    const double start = processCpuMs(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    return (processCpuMs(pid) - start) / (seconds * 10.0);
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    ProgramUnderTest program(1024, 768);
    Subprocess::Options wm;
    wm.argv = {"openbox", "--sm-disable"};
    wm.env = environmentWith({"DISPLAY=" + program.display(), "HOME=" + program.home(),
                              "XDG_CONFIG_HOME=" + program.configHome()});
    Subprocess openbox(wm);
    std::this_thread::sleep_for(1s);
    if (!openbox.running()) {
        std::fprintf(stderr, "openbox did not start (is it installed?)\n");
        return 1;
    }

    Subprocess& marlune = program.launch();
    const auto frame = program.waitForWindow("^MarluneScr$");
    if (!frame) {
        std::fprintf(stderr, "no aquarium window:\n%s", program.errorOutput().c_str());
        return 1;
    }
    std::this_thread::sleep_for(2s);
    std::printf("shown:            %5.1f %% of a core over %d s\n",
                cpuShare(marlune.pid(), seconds), seconds);

    program.xdotool({"windowminimize", "--sync", *frame});
    std::this_thread::sleep_for(1s);
    std::printf("minimised:        %5.1f %%\n", cpuShare(marlune.pid(), seconds));

    program.xdotool({"windowactivate", "--sync", *frame});
    std::this_thread::sleep_for(1s);
    std::printf("shown again:      %5.1f %%\n", cpuShare(marlune.pid(), seconds));

    {
        const HostWindow cover(program.display(), QRect(0, 0, 1024, 768), true);
        std::this_thread::sleep_for(1s);
        std::printf("covered:          %5.1f %%\n", cpuShare(marlune.pid(), seconds));
    }
    std::this_thread::sleep_for(1s);
    std::printf("uncovered:        %5.1f %%\n", cpuShare(marlune.pid(), seconds));
    marlune.kill(SIGTERM);
    marlune.wait(5s);
    openbox.kill(SIGTERM);
    return 0;
}
