// The Custom Music and Custom Background dialogs in the whole program: what
// is heard and seen, and their settings across every way out.
#include "ProgramUnderTest.h"
#include "PulseServer.h"
#include "TestTones.h"
#include "platform/ProfileFile.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <cmath>
#include <functional>
#include <set>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr int screenW = 1920, screenH = 1080;
// The toolbar's Custom Music and Custom Image buttons (dialog units in pixels).
constexpr int customMusicX = 670, customImageX = 802, toolbarY = 32;
const std::string musicTitle = "^Custom Music - Marlune Aquarium Screensaver 1.0$";
const std::string pictureTitle = "^Custom Background - Marlune Aquarium Screensaver 1.0$";
const double toneFrequencies[] = {440, 660, 880};

bool eventually(const std::function<bool()>& holds, std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < deadline) {
        if (holds()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return holds();
}

std::string settingsFile(const ProgramUnderTest& program) {
    return program.settingsDirectory() + "MarlunSet.ini";
}

std::string stored(const ProgramUnderTest& program, const char* section, const char* key) {
    return platform::getProfileString(settingsFile(program), section, key);
}

// How much of a 100 ms stretch of sound is one of the test's tones: the
// share of its energy that a sine of that frequency explains (each tone
// makes whole cycles in 100 ms). Near 1 for a tone alone; any other sound
// mixed in lowers it.
double toneShare(const std::vector<std::int16_t>& stereo, std::size_t first, std::size_t frames) {
    double energy = 0, best = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double x = (stereo[2 * (first + i)] + stereo[2 * (first + i) + 1]) / 2.0;
        energy += x * x;
    }
    if (energy <= 0) return 0;
    for (const double f : toneFrequencies) {
        double c = 0, s = 0;
        for (std::size_t i = 0; i < frames; ++i) {
            const double x = (stereo[2 * (first + i)] + stereo[2 * (first + i) + 1]) / 2.0;
            const double phase = 2 * M_PI * f * double(i) / PulseServer::sampleRate;
            c += x * std::cos(phase);
            s += x * std::sin(phase);
        }
        best = std::max(best, 2 * (c * c + s * s) / double(frames) / energy);
    }
    return best;
}

struct Heard {
    int loud = 0;        // 100 ms stretches that are not silent
    int pureTone = 0;    // of which one of the test's tones alone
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
        heard.pureTone += toneShare(sound, w * frames, frames) > 0.95;
    }
    return heard;
}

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

}  // namespace

TEST(CustomImageProgram, ThePicturesCycleEverySecondAcrossARestartUntilRemoved) {
    ProgramUnderTest program(screenW, screenH);
    TempDir pictures;
    struct Picture {
        const char* name;
        int w, h;
        Qt::GlobalColor colour;
    };
    const Picture made[] = {{"landscape.png", 320, 200, Qt::red},
                            {"portrait.bmp", 200, 320, Qt::green},
                            {"square.png", 256, 256, Qt::blue}};
    std::vector<std::pair<std::string, std::string>> entries = {
        {"RandomImage", "0"}, {"CycImage", "1"}, {"RepeatImage", "0"},
        {"OwnImage", "1"},    {"ImageTime", "1"}, {"ImageSum", "3"}};
    for (int i = 0; i < 3; ++i) {
        QImage image(made[i].w, made[i].h, QImage::Format_RGB32);
        image.fill(made[i].colour);
        const std::string path = pictures / made[i].name;
        ASSERT_TRUE(image.save(QString::fromStdString(path)));
        entries.emplace_back("ImageList" + std::to_string(i), path);
    }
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
