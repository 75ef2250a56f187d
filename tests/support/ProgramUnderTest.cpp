/*
 * Runs the built program under a private Xvfb, with each XDG location in a fresh directory of its
 * own. Every launch takes its environment from environment() and writes stdout and stderr to files
 * numbered by launch order; errorOutput and standardOutput read those files back by that number. X
 * tools (xdotool, xwininfo, scrot) get the same environment, so they reach the same display.
 * Windows are found by polling xdotool, and their sizes are parsed from the tools' text output.
 */
#include "ProgramUnderTest.h"

#include <sys/stat.h>

#include <cstring>
#include <sstream>
#include <thread>

#ifndef MARLUNE_BINARY
#error "MARLUNE_BINARY must name the built program"
#endif

// MARLUNE_BINARY comes from the build; the #error above stops compilation when it is not defined.
std::string marluneBinary() { return MARLUNE_BINARY; }

bool keepsRunning(Subprocess& process, std::chrono::milliseconds time) {
    // wait gives a status only when the process ended within the time, so an empty result means it
    // is still running.
    return !process.wait(time).has_value();
}

ProgramUnderTest::ProgramUnderTest(int width, int height)
    : width_(width), height_(height),
      home_(dir_ / "home"), config_(dir_ / "config"), cache_(dir_ / "cache"),
      runtime_(dir_ / "runtime"), tmp_(dir_ / "tmp") {
    // dir_ is declared before the path members, so it exists when their initializers use it; the
    // directories are made before Xvfb or any launch needs them.
    for (const auto* d : {&home_, &config_, &cache_, &runtime_, &tmp_}) ::mkdir(d->c_str(), 0700);
    xvfb_ = std::make_unique<XvfbServer>(width, height);
}

std::vector<std::string> ProgramUnderTest::environment(
    const std::vector<std::string>& overrides) const {
    // The bare WAYLAND_DISPLAY and XDG_SESSION_TYPE entries remove those variables, so Qt can only
    // pick xcb on the private display.
    std::vector<std::string> all = {
        "HOME=" + home_,          "XDG_CONFIG_HOME=" + config_, "XDG_CACHE_HOME=" + cache_,
        "XDG_RUNTIME_DIR=" + runtime_, "TMPDIR=" + tmp_,        "DISPLAY=" + display(),
        "QT_QPA_PLATFORM=xcb",    "WAYLAND_DISPLAY",            "XDG_SESSION_TYPE",
        "MARLUNE_LOCK_DIR=" + runtime_,  // copies in other tests must not meet this one's lock
        // The sequence the C library starts from unseeded: every run the same.
        "MARLUNE_RANDOM_SEED=1",
    };
    // Overrides go after the defaults, so environmentWith sees them last.
    all.insert(all.end(), overrides.begin(), overrides.end());
    return environmentWith(all);
}

Subprocess& ProgramUnderTest::launch(const std::vector<std::string>& overrides,
                                     const std::vector<std::string>& arguments) {
    Subprocess::Options options;
    options.argv = {binary_};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.env = environment(overrides);
    // The number is the count before this launch, so the first launch writes stdout0 and stderr0,
    // which the default index 0 of errorOutput and standardOutput reads.
    const std::string n = std::to_string(launches_.size());
    options.stdoutPath = dir_ / ("stdout" + n);
    options.stderrPath = dir_ / ("stderr" + n);
    // Each Subprocess is held through unique_ptr, so the returned reference stays valid while the
    // vector grows.
    launches_.push_back(std::make_unique<Subprocess>(options));
    return *launches_.back();
}

std::string ProgramUnderTest::errorOutput(std::size_t launchIndex) const {
    return readFile(dir_ / ("stderr" + std::to_string(launchIndex)));
}

std::string ProgramUnderTest::standardOutput(std::size_t launchIndex) const {
    return readFile(dir_ / ("stdout" + std::to_string(launchIndex)));
}

std::optional<std::string> ProgramUnderTest::xtool(const std::vector<std::string>& argv) {
    return runCommand(argv, environment({}));
}

std::optional<std::string> ProgramUnderTest::xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return xtool(argv);
}

std::optional<std::string> ProgramUnderTest::waitForWindow(const std::string& title,
                                                           std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // A title can match several windows, such as a small helper window and the main one; the
        // largest by WIDTH times HEIGHT from getwindowgeometry wins.
        if (auto ids = xdotool({"search", "--onlyvisible", "--name", title})) {
            std::istringstream lines(*ids);
            std::string id, best;
            long bestArea = 0;
            while (lines >> id) {
                auto shape = xdotool({"getwindowgeometry", "--shell", id});
                if (!shape) continue;
                long w = 0, h = 0;
                std::istringstream fields(*shape);
                for (std::string line; std::getline(fields, line);) {
                    if (line.rfind("WIDTH=", 0) == 0) w = std::stol(line.substr(6));
                    if (line.rfind("HEIGHT=", 0) == 0) h = std::stol(line.substr(7));
                }
                // Only a strictly larger area replaces the best, so on a tie the first listed id
                // is kept and zero-sized windows are never chosen.
                if (w * h > bestArea) bestArea = w * h, best = id;
            }
            // When no match had any area, the loop keeps polling every 100 ms until the deadline.
            if (!best.empty()) return best;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

ProgramUnderTest::Geometry ProgramUnderTest::geometryOf(const std::string& window) {
    Geometry g;
    auto info = xtool({"xwininfo", "-id", window});
    if (!info) return g;
    std::istringstream lines(*info);
    for (std::string line; std::getline(lines, line);) {
        auto value = [&](const char* key) {
            // stoi skips the blanks after the key, so "Absolute upper-left X:  10" gives 10.
            return std::stoi(line.substr(line.find(key) + std::strlen(key)));
        };
        if (line.find("Absolute upper-left X:") != std::string::npos) g.x = value("X:");
        if (line.find("Absolute upper-left Y:") != std::string::npos) g.y = value("Y:");
        if (line.find("Width:") != std::string::npos) g.width = value("Width:");
        if (line.find("Height:") != std::string::npos) g.height = value("Height:");
    }
    return g;
}

void ProgramUnderTest::pressKey(const std::string& key) { xdotool({"key", key}); }

void ProgramUnderTest::click(int x, int y, int button) {
    xdotool({"mousemove", std::to_string(x), std::to_string(y)});
    xdotool({"click", std::to_string(button)});
}

QImage ProgramUnderTest::screenshot() {
    const std::string path = dir_ / "screenshot.png";
    ::unlink(path.c_str());
    xtool({"scrot", "--overwrite", path});
    return QImage(QString::fromStdString(path));
}
