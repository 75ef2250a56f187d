#pragma once

#include "Subprocess.h"
#include "TempDir.h"
#include "XvfbServer.h"

#include <QImage>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Where the built program is.
std::string marluneBinary();

// The real marlune, run under a private X server of the chosen size with a
// home, config, cache, runtime and temporary directory of its own, and its
// random numbers fixed. Tests drive it with xdotool and look at it with
// screenshots.
class ProgramUnderTest {
public:
    ProgramUnderTest(int width, int height);

    // Starts a copy of the program. `overrides` change its environment
    // ("NAME=value", or a bare "NAME" to remove one).
    // `arguments` follow the program's name on its command line.
    Subprocess& launch(const std::vector<std::string>& overrides = {},
                       const std::vector<std::string>& arguments = {});
    // Launches another build of the program from now on (a benchmark
    // comparing builds); the built one by default.
    void useBinary(const std::string& path) { binary_ = path; }

    // The id of the largest visible window whose title matches, once one
    // is mapped.
    std::optional<std::string> waitForWindow(const std::string& title,
                                             std::chrono::milliseconds timeout =
                                                 std::chrono::seconds(15));

    // xdotool with this program's display; its output, or nullopt on failure.
    std::optional<std::string> xdotool(const std::vector<std::string>& args);
    // Any X client tool (xwininfo, xprop ...) on this display.
    std::optional<std::string> xtool(const std::vector<std::string>& argv);

    // Where a window is on the screen, as xwininfo says (all -1 and 0 when
    // it cannot tell).
    struct Geometry {
        int x = -1, y = -1, width = 0, height = 0;
    };
    Geometry geometryOf(const std::string& window);

    void pressKey(const std::string& key);
    void click(int x, int y, int button = 1);
    QImage screenshot();

    // How many copies have been launched.
    std::size_t launches() const { return launches_.size(); }
    // What the program wrote on stderr (for the n-th launch).
    std::string errorOutput(std::size_t launchIndex = 0) const;
    // What it wrote on stdout.
    std::string standardOutput(std::size_t launchIndex = 0) const;

    const std::string& home() const { return home_; }
    std::string settingsDirectory() const { return config_ + "/marlune/"; }
    std::string configHome() const { return config_; }
    std::string tempDirectory() const { return tmp_; }
    const std::string& display() const { return xvfb_->display(); }
    pid_t serverPid() const { return xvfb_->pid(); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    std::vector<std::string> environment(const std::vector<std::string>& overrides) const;

    int width_, height_;
    TempDir dir_;
    std::string home_, config_, cache_, runtime_, tmp_;
    std::unique_ptr<XvfbServer> xvfb_;
    std::vector<std::unique_ptr<Subprocess>> launches_;
    std::string binary_ = marluneBinary();
};

// True while the process has not ended within the time given.
bool keepsRunning(Subprocess& process, std::chrono::milliseconds time);

