#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line asks for. XScreenSaver passes its options with one
// dash (-root, -window-id 0x2a00007) and the window in XSCREENSAVER_WINDOW;
// both spellings are taken.
struct CommandLine {
    enum class Action { Run, Help, Version, Usage };
    enum class Display { FullScreen, Window, Saver };

    Action action = Action::Run;
    Display display = Display::FullScreen;
    bool showFps = false;
    // Saver mode: the X window to draw into; none means the root window.
    std::optional<unsigned long> saverWindow;
    // What was wrong, for Action::Usage.
    std::string problem;
};

// `arguments` without the program's name; `saverWindowVariable` is the
// value of XSCREENSAVER_WINDOW, or null when it is unset.
CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const char* saverWindowVariable);

// A window id as X tools print it: hex with 0x, or decimal. Nothing for
// text that is no such number, or is 0.
std::optional<unsigned long> parseWindowId(const std::string& text);

// The text --help prints.
std::string usageText(const std::string& programPath);
