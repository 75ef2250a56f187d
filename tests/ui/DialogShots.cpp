// The README's pictures of the Custom Music and Custom Background windows:
// the real program under a private X server, with a few tracks and
// pictures in its settings (the first track playing, one picture on), each
// window opened from the toolbar and cut out of a screenshot.
//
//   dialog_shots MUSIC_PNG BACKGROUND_PNG

#include "ProgramUnderTest.h"
#include "PulseServer.h"
#include "TestTones.h"
#include "platform/ProfileFile.h"

#include <QImage>
#include <QPainter>

#include <sys/stat.h>

#include <csignal>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The private X server's screen size; screenH also places the parked mouse in shoot, five pixels
// in from the bottom-left corner.
constexpr int screenW = 1920, screenH = 1080;
// Screen points that shoot clicks: one per toolbar button, with main passing customMusicX for the
// Custom Music window and customImageX for the Custom Background one, both on the row toolbarY.
constexpr int customMusicX = 670, customImageX = 802, toolbarY = 32;

// Opens one window by clicking its toolbar button, cuts it out of a full screenshot and saves it
// to out. Returns false, after a line on stderr, if no window matching title appears within five
// seconds or the picture cannot be saved. The Escape at the end hides the window again, so the
// next call starts from the bare main window.
bool shoot(ProgramUnderTest& program, int buttonX, const std::string& title,
           const std::string& out) {
    program.click(buttonX, toolbarY);
    const auto window = program.waitForWindow(title, 5s);
    if (!window) {
        std::fprintf(stderr, "no window %s\n", title.c_str());
        return false;
    }
    // The mouse away from the buttons, so that none is drawn hovered.
    program.xdotool({"mousemove", "5", std::to_string(screenH - 5)});
    // Gives the window time to finish drawing and the hover highlight time to clear before the
    // screenshot is taken.
    std::this_thread::sleep_for(1500ms);
    const ProgramUnderTest::Geometry g = program.geometryOf(*window);
    // The window's own geometry crops the full-screen image, so the saved picture holds that
    // window alone.
    const QImage shot = program.screenshot().copy(g.x, g.y, g.width, g.height);
    // Escape goes to whichever window has the keyboard focus, so the dialog is focused first;
    // --sync makes xdotool wait until the focus has moved.
    program.xdotool({"windowfocus", "--sync", *window});
    program.pressKey("Escape");  // hides the window
    // Lets the window disappear before the next toolbar click or before the program is stopped.
    std::this_thread::sleep_for(500ms);
    // A null crop and a failed save are reported the same way.
    if (shot.isNull() || !shot.save(QString::fromStdString(out))) {
        std::fprintf(stderr, "could not save %s\n", out.c_str());
        return false;
    }
    std::printf("%s: %dx%d\n", out.c_str(), shot.width(), shot.height());
    return true;
}

// A small landscape, sunset colours over a dark sea.
bool makePicture(const std::string& path, int hue) {
    // Only a three-stop vertical gradient is painted: hue at the top, hue plus 30 (wrapped at 360)
    // at 60 percent, and a fixed dark blue at the bottom. For hue 140 the stops have hues 140, 170
    // and 220.
    QImage image(640, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 400);
    sky.setColorAt(0, QColor::fromHsv(hue, 140, 240));
    sky.setColorAt(0.6, QColor::fromHsv((hue + 30) % 360, 200, 160));
    sky.setColorAt(1, QColor::fromHsv(220, 200, 60));
    painter.fillRect(image.rect(), sky);
    // The painter must be ended before save, so that all its drawing is in the image.
    painter.end();
    return image.save(QString::fromStdString(path));
}

}  // namespace

// Exit codes: 2 for wrong arguments, 1 for any failure in setup or in either shot, 0 when both
// pictures are saved.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dialog_shots MUSIC_PNG BACKGROUND_PNG\n");
        return 2;
    }
    PulseServer server;
    ProgramUnderTest program(screenW, screenH);
    // The tracks and pictures live under the program's home, so the paths written into its
    // settings exist when it reads them.
    const std::string music = program.home() + "/Music", pictures = program.home() + "/Pictures";
    ::mkdir(music.c_str(), 0700);
    ::mkdir(pictures.c_str(), 0700);

    // Keys for the "Custom Settings" section. The MusicListN paths and MusicSum are appended only
    // after each tone file has been written.
    std::vector<std::pair<std::string, std::string>> tracks = {
        {"RandomMusic", "0"}, {"CycMusic", "1"}, {"RepeatMusic", "0"}, {"OwnMusic", "1"}};
    const char* trackNames[] = {"Harbour Lights.mp3", "Slow Current.wav", "Kelp Forest.wav",
                                "Low Tide.mp3"};
    for (int i = 0; i < 4; ++i) {
        const std::string path = music + "/" + trackNames[i];
        // The third argument steps by 110 from 330 (330, 440, 550, 660), so the four files differ.
        // A failed write ends the run with 1.
        if (!makeTone(path, 30.0, 330 + 110 * i, 0.2)) return 1;
        tracks.emplace_back("MusicList" + std::to_string(i), path);
    }
    // MusicSum matches the four MusicListN entries; MusicDialogTest shows that this count bounds
    // how many entries are read.
    tracks.emplace_back("MusicSum", "4");

    // Keys for the "Custom Images" section; the ImageListN paths and ImageSum are appended below.
    std::vector<std::pair<std::string, std::string>> images = {{"RandomImage", "0"},
                                                               {"CycImage", "1"},
                                                               {"RepeatImage", "0"},
                                                               {"OwnImage", "1"},
                                                               {"ImageTime", "60"}};
    const char* pictureNames[] = {"Beach at dusk.jpg", "Lighthouse.png", "Reef.jpg"};
    for (int i = 0; i < 3; ++i) {
        const std::string path = pictures + "/" + pictureNames[i];
        // Hues 20, 80 and 140 give the three pictures different colours.
        if (!makePicture(path, 20 + 60 * i)) return 1;
        images.emplace_back("ImageList" + std::to_string(i), path);
    }
    images.emplace_back("ImageSum", "3");

    // Both sections go into one INI file in the program's settings directory. That directory is
    // made before the writes, and if either write fails the run ends with 1.
    const std::string settings = program.settingsDirectory() + "MarlunSet.ini";
    ::mkdir(program.settingsDirectory().c_str(), 0700);
    if (!platform::writeProfileStrings(settings, "Custom Settings", tracks) ||
        !platform::writeProfileStrings(settings, "Custom Images", images))
        return 1;

    // PULSE_SERVER points the program at the private audio server started above.
    Subprocess& marlune = program.launch({"PULSE_SERVER=" + server.address()});
    // On failure the program's error output is printed, to show why no main window came up.
    if (!program.waitForWindow("^MarluneScr$")) {
        std::fprintf(stderr, "no aquarium:\n%s", program.errorOutput().c_str());
        return 1;
    }
    // Gives the main window time to settle before the first toolbar click.
    std::this_thread::sleep_for(2s);
    // The && skips the second shot once the first has failed.
    const bool ok = shoot(program, customMusicX, "^Custom Music - ", argv[1]) &&
                    shoot(program, customImageX, "^Custom Background - ", argv[2]);
    // The program gets SIGTERM and up to five seconds to exit, whether or not the shots succeeded.
    marlune.kill(SIGTERM);
    marlune.wait(5s);
    return ok ? 0 : 1;
}
