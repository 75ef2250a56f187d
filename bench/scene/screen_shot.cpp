// A picture of the running program for the documentation: the real
// program under a private X server, shot after it has run a while.
//
//   screen_shot [--fish-settings] OUT.png [width height seconds [KEY=VALUE ...]]
//                                                               (default 1920 1080 6)
//
// With --fish-settings the shot is of the Fish Settings window alone,
// opened from the toolbar's Add Fish button.
//
// KEY=VALUE pairs go into the settings file's "Aquarium Settings" section
// before the start, as for frame_bench.

#include "ProgramUnderTest.h"

#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// The toolbar's Add Fish button, and the window it opens.
constexpr int kAddFishX = 548, kAddFishY = 32;
const std::string kFishSettingsTitle = "^Fish Settings - Marlune Aquarium Screensaver 1.0$";

}  // namespace

int main(int argc, char** argv) {
    const bool fishSettings = argc > 1 && std::string(argv[1]) == "--fish-settings";
    if (fishSettings) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: screen_shot OUT.png [width height seconds [KEY=VALUE ...]]\n");
        return 2;
    }
    const int width = argc > 3 ? std::atoi(argv[2]) : 1920;
    const int height = argc > 3 ? std::atoi(argv[3]) : 1080;
    const int seconds = argc > 4 ? std::atoi(argv[4]) : 6;

    ProgramUnderTest program(width, height);
    if (argc > 5) {
        std::filesystem::create_directories(program.settingsDirectory());
        std::ofstream ini(program.settingsDirectory() + "MarlunSet.ini");
        ini << "[Aquarium Settings]\n";
        for (int i = 5; i < argc; ++i) ini << argv[i] << "\n";
    }
    Subprocess& marlune = program.launch();
    if (!program.waitForWindow("^MarluneScr$")) {
        std::fprintf(stderr, "no window:\n%s", program.errorOutput().c_str());
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    if (!marlune.running()) {
        std::fprintf(stderr, "the program ended:\n%s", program.errorOutput().c_str());
        return 1;
    }
    QImage shot = program.screenshot();
    if (fishSettings) {
        program.click(kAddFishX, kAddFishY);
        const auto dialog = program.waitForWindow(kFishSettingsTitle, std::chrono::seconds(5));
        if (!dialog) {
            std::fprintf(stderr, "no Fish Settings window:\n%s", program.errorOutput().c_str());
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const ProgramUnderTest::Geometry d = program.geometryOf(*dialog);
        shot = program.screenshot().copy(d.x, d.y, d.width, d.height);
        program.pressKey("Return");
    }
    const bool saved = shot.save(argv[1]);
    program.pressKey("Escape");
    marlune.wait(std::chrono::seconds(5));
    return saved ? 0 : 1;
}
