// The Custom Music and Custom Background dialogs in the whole program: what
// is heard and seen, and their settings across every way out.
#include "Eventually.h"
#include "ProgramUnderTest.h"
#include "PulseServer.h"
#include "TestTones.h"
#include "platform/ProfileFile.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr int screenW = 1920, screenH = 1080;
// The toolbar's Custom Music and Custom Image buttons (dialog units in pixels).
constexpr int customMusicX = 670, customImageX = 802, toolbarY = 32;
const std::string musicTitle = "^Custom Music - Marlune Aquarium Screensaver 1.0$";
const std::string pictureTitle = "^Custom Background - Marlune Aquarium Screensaver 1.0$";
const double toneFrequencies[] = {440, 660, 880};

std::string settingsFile(const ProgramUnderTest& program) {
    return program.settingsDirectory() + "MarlunSet.ini";
}

std::string stored(const ProgramUnderTest& program, const char* section, const char* key) {
    return platform::getProfileString(settingsFile(program), section, key);
}

// How much of a 100 ms stretch of sound is one of the test's tones: the
// share of its energy that a sine of that frequency explains (each tone
// makes whole cycles in 100 ms). Near 1 for a tone alone; any other sound
// mixed in lowers it. `which` learns the tone's index.
double toneShare(const std::vector<std::int16_t>& stereo, std::size_t first, std::size_t frames,
                 int* which = nullptr) {
    double energy = 0, best = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double x = (stereo[2 * (first + i)] + stereo[2 * (first + i) + 1]) / 2.0;
        energy += x * x;
    }
    if (energy <= 0) return 0;
    for (int t = 0; t < int(std::size(toneFrequencies)); ++t) {
        const double f = toneFrequencies[t];
        double c = 0, s = 0;
        for (std::size_t i = 0; i < frames; ++i) {
            const double x = (stereo[2 * (first + i)] + stereo[2 * (first + i) + 1]) / 2.0;
            const double phase = 2 * M_PI * f * double(i) / PulseServer::sampleRate;
            c += x * std::cos(phase);
            s += x * std::sin(phase);
        }
        const double share = 2 * (c * c + s * s) / double(frames) / energy;
        if (share > best && which) *which = t;
        best = std::max(best, share);
    }
    return best;
}

struct Heard {
    int loud = 0;        // 100 ms stretches that are not silent
    int pureTone = 0;    // of which one of the test's tones alone
    std::vector<double> levels;  // of the loud stretches, in dBFS
    std::set<int> tones;         // which of the test's tones were heard alone

    // The median level of the loud stretches: the gaps between tracks do not
    // count.
    double typicalDb() const {
        if (levels.empty()) return -200;
        std::vector<double> sorted = levels;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        return sorted[sorted.size() / 2];
    }
};

Heard listen(const PulseServer& server, std::chrono::milliseconds time) {
    SinkRecording recording(server);
    std::this_thread::sleep_for(time);
    const std::vector<std::int16_t> sound = recording.stop();
    const std::vector<double> levels = windowLevels(sound, 100);
    Heard heard;
    const std::size_t frames = PulseServer::sampleRate / 10;
    for (std::size_t w = 0; w < levels.size(); ++w) {
        if (levels[w] < -40) continue;
        ++heard.loud;
        int tone = -1;
        if (toneShare(sound, w * frames, frames, &tone) > 0.95) {
            ++heard.pureTone;
            heard.tones.insert(tone);
        }
        heard.levels.push_back(levels[w]);
    }
    return heard;
}

// Listens on after `heard`, in stretches of three seconds for up to
// `more`, until `enough` holds: on a busy machine the next track can take
// a second or two to start.
void listenOn(const PulseServer& server, Heard& heard, std::chrono::milliseconds more,
              const std::function<bool(const Heard&)>& enough) {
    for (auto left = more; !enough(heard) && left > 0ms; left -= 3000ms) {
        const Heard next = listen(server, 3000ms);
        heard.loud += next.loud;
        heard.pureTone += next.pureTone;
        heard.tones.insert(next.tones.begin(), next.tones.end());
        heard.levels.insert(heard.levels.end(), next.levels.begin(), next.levels.end());
    }
}

bool twoTracks(const Heard& heard) { return heard.tones.size() >= 2; }

// Centred over the screen (the frame covers it), within a pixel.
void expectCentred(ProgramUnderTest& program, const std::string& window) {
    const ProgramUnderTest::Geometry g = program.geometryOf(window);
    EXPECT_NEAR(g.x + g.width / 2.0, screenW / 2.0, 1.5);
    EXPECT_NEAR(g.y + g.height / 2.0, screenH / 2.0, 1.5);
}

std::optional<std::string> shownWindow(ProgramUnderTest& program, const std::string& title) {
    std::optional<std::string> found;
    eventually(
        [&] {
            const auto out = program.xdotool({"search", "--onlyvisible", "--name", title});
            if (out && !out->empty()) found = out->substr(0, out->find('\n'));
            return found.has_value();
        },
        5s);
    return found;
}

// Escape in the aquarium: the frame has the keyboard once it is shown.
void escapeTheAquarium(ProgramUnderTest& program, const std::string& frame) {
    program.xdotool({"windowfocus", "--sync", frame});
    program.pressKey("Escape");
}

// The middle of a control placed at `units` in a dialog at `dialog`: the
// dialogs' font makes a dialog unit two pixels each way.
void clickControl(ProgramUnderTest& program, const ProgramUnderTest::Geometry& dialog, int x, int y,
                  int w, int h) {
    program.click(dialog.x + 2 * x + w, dialog.y + 2 * y + h);
}

// Qt's own file dialog, which the Add buttons open with no caption.
const std::string fileDialogTitle = "^Open$";

bool gone(ProgramUnderTest& program, const std::string& window) {
    return eventually(
        [&] {
            const auto out = program.xdotool({"search", "--onlyvisible", "--name", window});
            return !out || out->empty();
        },
        5s);
}

// Picks a file the way a user does who knows its path: types it into the
// file dialog's name field and presses Enter. False when no file dialog
// came up or it stayed open.
bool chooseInFileDialog(ProgramUnderTest& program, const std::string& path) {
    const auto dialog = shownWindow(program, fileDialogTitle);
    if (!dialog) return false;
    program.xdotool({"windowfocus", "--sync", *dialog});
    std::this_thread::sleep_for(300ms);  // the name field takes the keyboard once shown
    program.xdotool({"type", "--delay", "10", path});
    // The name field's completer may still be catching up with the typing.
    std::this_thread::sleep_for(300ms);
    program.pressKey("Return");
    return gone(program, fileDialogTitle);
}

}  // namespace

class CustomMusicProgram : public ::testing::Test {
protected:
    Subprocess& start() {
        Subprocess& marlune = program.launch({"PULSE_SERVER=" + server.address()});
        frame = program.waitForWindow("^MarluneScr$").value_or("");
        EXPECT_FALSE(frame.empty()) << program.errorOutput();
        return marlune;
    }

    PulseServer server;
    ProgramUnderTest program{screenW, screenH};
    TempDir tones;
    std::string frame;
};

TEST_F(CustomMusicProgram, TheBuiltInLoopGivesWayToTheUsersMusicWhichEveryWayOutKeeps) {
    // A first start: the built-in loop, which is no test tone.
    Subprocess& first = start();
    ASSERT_TRUE(eventually([&] { return server.playbackStreams() == 1; }, 10s));
    const Heard loop = listen(server, 1500ms);
    EXPECT_GE(loop.loud, 12);
    EXPECT_LE(loop.pureTone, 1);

    program.click(customMusicX, toolbarY);
    const auto dialog = shownWindow(program, musicTitle);
    ASSERT_TRUE(dialog);
    expectCentred(program, *dialog);
    escapeTheAquarium(program, frame);
    ASSERT_EQ(first.wait(5s), 0);

    // The user's list, switched on: two wave files and a compressed one.
    ASSERT_TRUE(makeTone(tones / "low.wav", 2.0, toneFrequencies[0]));
    ASSERT_TRUE(makeTone(tones / "middle.wav", 2.0, toneFrequencies[1]));
    ASSERT_TRUE(makeTone(tones / "high.mp3", 2.0, toneFrequencies[2]));
    ASSERT_TRUE(platform::writeProfileStrings(
        settingsFile(program), "Custom Settings",
        {{"RandomMusic", "0"}, {"CycMusic", "1"}, {"RepeatMusic", "0"}, {"OwnMusic", "1"},
         {"MusicSum", "3"}, {"MusicList0", tones / "low.wav"},
         {"MusicList1", tones / "middle.wav"}, {"MusicList2", tones / "high.mp3"}}));

    // Only the user's music is heard, and one stream plays it.
    Subprocess& second = start();
    std::this_thread::sleep_for(1000ms);
    // Tracks follow each other with a short silence between them.
    const Heard music = listen(server, 3000ms);
    EXPECT_GE(music.loud, 10);
    // Stretches where one track ends and the next starts are no single tone;
    // with the loop mixed in, none would be.
    EXPECT_GE(music.pureTone, music.loud * 4 / 5) << "the built-in loop mixed in";
    EXPECT_EQ(server.playbackStreams(), 1);
    escapeTheAquarium(program, frame);
    ASSERT_EQ(second.wait(5s), 0);
    EXPECT_EQ(stored(program, "Custom Settings", "OwnMusic"), "1");
    EXPECT_EQ(stored(program, "Custom Settings", "MusicSum"), "3");

    // Back after the restart, playing; a change in the dialog survives SIGTERM.
    Subprocess& third = start();
    std::this_thread::sleep_for(1000ms);
    const Heard again = listen(server, 3000ms);
    EXPECT_GE(again.loud, 10);
    EXPECT_GE(again.pureTone, again.loud * 4 / 5);
    program.click(customMusicX, toolbarY);
    const auto shown = shownWindow(program, musicTitle);
    ASSERT_TRUE(shown);
    // The Random check, at (262, 20) + (41, 8) / 2 dialog units.
    const ProgramUnderTest::Geometry g = program.geometryOf(*shown);
    program.click(g.x + 2 * 262 + 41, g.y + 2 * 20 + 8);
    std::this_thread::sleep_for(300ms);
    third.kill(SIGTERM);
    EXPECT_EQ(third.wait(5s), 0);
    EXPECT_EQ(stored(program, "Custom Settings", "RandomMusic"), "1");
    EXPECT_EQ(stored(program, "Custom Settings", "CycMusic"), "0");
    EXPECT_EQ(stored(program, "Custom Settings", "MusicSum"), "3");
}

// The music dialog's controls, in dialog units.
struct Place {
    int x, y, w, h;
};
constexpr Place addMusic{270, 44, 38, 11}, playButton{270, 83, 38, 11}, stopButton{270, 97, 38, 11},
    onOff{17, 19, 54, 12}, repeatAllCheck{186, 20, 53, 8}, volumeSlider{271, 122, 33, 13};

TEST_F(CustomMusicProgram, ANewUserBuildsAListInTheDialogAndHearsItAgainAfterARestart) {
    ASSERT_TRUE(makeTone(tones / "low.wav", 2.0, toneFrequencies[0]));
    ASSERT_TRUE(makeTone(tones / "middle.wav", 2.0, toneFrequencies[1]));
    ASSERT_TRUE(makeTone(tones / "high.mp3", 2.0, toneFrequencies[2]));

    Subprocess& first = start();
    ASSERT_TRUE(eventually([&] { return server.playbackStreams() == 1; }, 10s));
    program.click(customMusicX, toolbarY);
    const auto dialog = shownWindow(program, musicTitle);
    ASSERT_TRUE(dialog);
    const ProgramUnderTest::Geometry g = program.geometryOf(*dialog);
    const auto press = [&](const Place& p) { clickControl(program, g, p.x, p.y, p.w, p.h); };

    // Each file through Add Music's file dialog.
    for (const char* name : {"low.wav", "middle.wav", "high.mp3"}) {
        press(addMusic);
        ASSERT_TRUE(chooseInFileDialog(program, tones / name)) << name;
    }
    ASSERT_TRUE(
        eventually([&] { return stored(program, "Custom Settings", "MusicSum") == "3"; }, 3s));
    EXPECT_EQ(stored(program, "Custom Settings", "MusicList0"), tones / "low.wav");
    EXPECT_EQ(stored(program, "Custom Settings", "MusicList2"), tones / "high.mp3");

    // On: the first track, then the next ones in turn, with the loop silent.
    press(repeatAllCheck);
    press(onOff);
    std::this_thread::sleep_for(500ms);
    // On a busy machine a track can take a second to start, so the counts
    // of loud stretches ask only that music is heard at all.
    Heard playing = listen(server, 6000ms);
    EXPECT_GE(playing.loud, 8);
    EXPECT_GE(playing.pureTone, playing.loud * 4 / 5) << "the built-in loop mixed in";
    listenOn(server, playing, 6000ms, twoTracks);
    EXPECT_GE(playing.tones.size(), 2u) << "the first track did not give way to the next";

    // While music plays the list cannot be edited: Add Music opens nothing.
    press(addMusic);
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(
        program.xdotool({"search", "--onlyvisible", "--name", fileDialogTitle}).value_or("").size())
        << "Add Music worked while playing";

    // Stop: silence, and Add Music works again.
    press(stopButton);
    std::this_thread::sleep_for(500ms);
    EXPECT_LE(listen(server, 1000ms).loud, 1);
    press(addMusic);
    const auto reopened = shownWindow(program, fileDialogTitle);
    EXPECT_TRUE(reopened) << "Stop left Add Music disabled";
    if (reopened) {
        program.xdotool({"windowfocus", "--sync", *reopened});
        program.pressKey("Escape");
        EXPECT_TRUE(gone(program, fileDialogTitle));
    }

    // Play again, then the slider from 1000 down to 200 with its keys:
    // some 14 dB quieter.
    press(playButton);
    std::this_thread::sleep_for(500ms);
    const auto someSound = [](const Heard& h) { return h.loud >= 8; };
    Heard full = listen(server, 2000ms);
    listenOn(server, full, 6000ms, someSound);
    press(volumeSlider);
    program.xdotool({"windowfocus", "--sync", *dialog});
    program.pressKey("Home");
    program.pressKey("Page_Up");
    std::this_thread::sleep_for(500ms);
    Heard quiet = listen(server, 2000ms);
    listenOn(server, quiet, 6000ms, someSound);
    EXPECT_GT(full.typicalDb(), -20);
    EXPECT_NEAR(full.typicalDb() - quiet.typicalDb(), 14, 4)
        << "full " << full.typicalDb() << " dB, quiet " << quiet.typicalDb() << " dB";

    // The dialog hidden with Escape: the music plays on.
    program.xdotool({"windowfocus", "--sync", *dialog});
    program.pressKey("Escape");
    EXPECT_TRUE(gone(program, musicTitle));
    // Tracks follow each other with a short silence between them.
    Heard hidden = listen(server, 3000ms);
    listenOn(server, hidden, 6000ms, someSound);
    EXPECT_GE(hidden.loud, 8);
    EXPECT_GE(hidden.pureTone, hidden.loud * 4 / 5);

    escapeTheAquarium(program, frame);
    ASSERT_EQ(first.wait(5s), 0);
    EXPECT_EQ(stored(program, "Custom Settings", "OwnMusic"), "1");
    EXPECT_EQ(stored(program, "Custom Settings", "CycMusic"), "1");
    EXPECT_EQ(stored(program, "Custom Settings", "RepeatMusic"), "0");
    EXPECT_EQ(stored(program, "Custom Settings", "MusicSum"), "3");

    // The next start: the same list, in Repeat All, switched on and playing.
    Subprocess& second = start();
    std::this_thread::sleep_for(1000ms);
    Heard again = listen(server, 6000ms);
    EXPECT_GE(again.loud, 8);
    EXPECT_GE(again.pureTone, again.loud * 4 / 5);
    listenOn(server, again, 6000ms, twoTracks);
    EXPECT_GE(again.tones.size(), 2u);
    escapeTheAquarium(program, frame);
    ASSERT_EQ(second.wait(5s), 0);
    EXPECT_EQ(stored(program, "Custom Settings", "MusicList1"), tones / "middle.wav");
    EXPECT_EQ(stored(program, "Custom Settings", "CycMusic"), "1");
}

namespace {

enum class Shade { Red, Green, Blue, Other };

// The colour that most of a block in the middle of the screen shows.
Shade dominantShade(const QImage& screen) {
    int counts[4] = {};
    const int cx = screen.width() / 2, cy = screen.height() / 2;
    for (int y = cy - 150; y < cy + 150; y += 6)
        for (int x = cx - 150; x < cx + 150; x += 6) {
            const QRgb c = screen.pixel(x, y);
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            Shade shade = Shade::Other;
            if (r > 100 && g < 40 && b < 40) shade = Shade::Red;
            else if (g > 100 && r < 40 && b < 40) shade = Shade::Green;
            else if (b > 100 && r < 40 && g < 40) shade = Shade::Blue;
            ++counts[int(shade)];
        }
    return Shade(std::max_element(counts, counts + 4) - counts);
}

std::set<Shade> shadesSeen(ProgramUnderTest& program, std::chrono::milliseconds time) {
    std::set<Shade> seen;
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        const QImage shot = program.screenshot();
        if (!shot.isNull()) seen.insert(dominantShade(shot));
        std::this_thread::sleep_for(250ms);
    }
    return seen;
}

// A picture of one plain colour, told apart from the others on the screen.
struct Picture {
    const char* name;
    int w, h;
    Qt::GlobalColor colour;
};

std::string savePicture(const TempDir& dir, const Picture& p) {
    QImage image(p.w, p.h, QImage::Format_RGB32);
    image.fill(p.colour);
    const std::string path = dir / p.name;
    EXPECT_TRUE(image.save(QString::fromStdString(path))) << path;
    return path;
}

}  // namespace

TEST(CustomImageProgram, ThePicturesCycleEverySecondAcrossARestartUntilRemoved) {
    ProgramUnderTest program(screenW, screenH);
    TempDir pictures;
    const Picture made[] = {{"landscape.png", 320, 200, Qt::red},
                            {"portrait.bmp", 200, 320, Qt::green},
                            {"square.png", 256, 256, Qt::blue}};
    std::vector<std::pair<std::string, std::string>> entries = {
        {"RandomImage", "0"}, {"CycImage", "1"}, {"RepeatImage", "0"},
        {"OwnImage", "1"},    {"ImageTime", "1"}, {"ImageSum", "3"}};
    for (int i = 0; i < 3; ++i)
        entries.emplace_back("ImageList" + std::to_string(i), savePicture(pictures, made[i]));
    ::mkdir(program.settingsDirectory().c_str(), 0700);
    ASSERT_TRUE(platform::writeProfileStrings(settingsFile(program), "Custom Images", entries));

    Subprocess& first = program.launch();
    const auto frame = program.waitForWindow("^MarluneScr$");
    ASSERT_TRUE(frame) << program.errorOutput();
    std::this_thread::sleep_for(1000ms);
    const std::set<Shade> cycled = shadesSeen(program, 4s);
    EXPECT_GE(cycled.size() - cycled.count(Shade::Other), 2u);
    escapeTheAquarium(program, *frame);
    ASSERT_EQ(first.wait(5s), 0);
    EXPECT_EQ(stored(program, "Custom Images", "ImageSum"), "3");

    Subprocess& second = program.launch();
    const auto again = program.waitForWindow("^MarluneScr$");
    ASSERT_TRUE(again);
    std::this_thread::sleep_for(1000ms);
    const std::set<Shade> restored = shadesSeen(program, 4s);
    EXPECT_GE(restored.size() - restored.count(Shade::Other), 2u);

    // Remove All, at (119, 117) + (50, 11) / 2 dialog units: the built-in surface.
    program.click(customImageX, toolbarY);
    const auto dialog = shownWindow(program, pictureTitle);
    ASSERT_TRUE(dialog);
    expectCentred(program, *dialog);
    const ProgramUnderTest::Geometry g = program.geometryOf(*dialog);
    program.click(g.x + 2 * 119 + 50, g.y + 2 * 117 + 11);
    program.pressKey("Escape");  // hides the dialog
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(shadesSeen(program, 1500ms), std::set<Shade>{Shade::Other});
    second.kill(SIGTERM);
    EXPECT_EQ(second.wait(5s), 0);
    EXPECT_EQ(stored(program, "Custom Images", "ImageSum"), "0");
}

TEST(CustomImageProgram, PicturesAddedInTheDialogCycleAndAnUnreadableOneIsReportedAndDropped) {
    ProgramUnderTest program(screenW, screenH);
    TempDir pictures;
    const Picture made[] = {{"landscape.jpg", 320, 200, Qt::red},
                            {"portrait.bmp", 200, 320, Qt::green},
                            {"square.png", 256, 256, Qt::blue}};
    for (const Picture& p : made) savePicture(pictures, p);
    // Text under a picture's name: what a wrongly named download looks like.
    const std::string unreadable = pictures / "notes.jpg";
    {
        std::ofstream text(unreadable);
        text << "shopping list: fish food, gravel\n";
    }

    Subprocess& marlune = program.launch();
    const auto frame = program.waitForWindow("^MarluneScr$");
    ASSERT_TRUE(frame) << program.errorOutput();
    program.click(customImageX, toolbarY);
    const auto dialog = shownWindow(program, pictureTitle);
    ASSERT_TRUE(dialog);
    const ProgramUnderTest::Geometry g = program.geometryOf(*dialog);

    // The unreadable file second, among the good ones.
    const std::string chosen[] = {pictures / made[0].name, unreadable, pictures / made[1].name,
                                  pictures / made[2].name};
    for (const std::string& path : chosen) {
        clickControl(program, g, 7, 117, 50, 11);  // Add Image
        ASSERT_TRUE(chooseInFileDialog(program, path)) << path;
        if (path != unreadable) continue;
        // The message box over the dialog, with the frame's title.
        std::string box;
        ASSERT_TRUE(eventually(
            [&] {
                std::istringstream ids(
                    program.xdotool({"search", "--onlyvisible", "--name", "^MarluneScr$"})
                        .value_or(""));
                for (std::string id; ids >> id;)
                    if (id != *frame) box = id;
                return !box.empty();
            },
            5s));
        EXPECT_NE(program.errorOutput().find("(" + unreadable + ")image loading error."),
                  std::string::npos)
            << program.errorOutput();
        program.xdotool({"windowfocus", "--sync", box});
        program.pressKey("Return");
        ASSERT_TRUE(eventually(
            [&] {
                const std::string shown =
                    program.xdotool({"search", "--onlyvisible", "--name", "^MarluneScr$"})
                        .value_or("");
                return shown.find(box) == std::string::npos;
            },
            5s));
    }
    ASSERT_TRUE(
        eventually([&] { return stored(program, "Custom Images", "ImageSum") == "3"; }, 3s));
    EXPECT_EQ(stored(program, "Custom Images", "ImageList1"), pictures / made[1].name);

    // "Use your own image", Repeat All, every second.
    clickControl(program, g, 8, 10, 9, 10);
    clickControl(program, g, 147, 12, 10, 9);
    clickControl(program, g, 204, 118, 24, 12);
    program.xdotool({"windowfocus", "--sync", *dialog});
    program.pressKey("ctrl+a");
    program.xdotool({"type", "1"});
    program.pressKey("Escape");  // hides the dialog
    ASSERT_TRUE(gone(program, pictureTitle));
    std::this_thread::sleep_for(1000ms);
    const std::set<Shade> cycled = shadesSeen(program, 4s);
    EXPECT_GE(cycled.size() - cycled.count(Shade::Other), 2u);

    marlune.kill(SIGTERM);
    EXPECT_EQ(marlune.wait(5s), 0);
    EXPECT_EQ(stored(program, "Custom Images", "OwnImage"), "1");
    EXPECT_EQ(stored(program, "Custom Images", "CycImage"), "1");
    EXPECT_EQ(stored(program, "Custom Images", "ImageTime"), "1");
    EXPECT_EQ(stored(program, "Custom Images", "ImageSum"), "3");
}
