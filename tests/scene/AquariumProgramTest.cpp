#include "FreshSettingsKeys.h"
#include "ProgramUnderTest.h"
#include "platform/ProfileFile.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;

namespace {

bool isBlack(QRgb c) { return qRed(c) == 0 && qGreen(c) == 0 && qBlue(c) == 0; }

// Pixels of a band across the middle of the screen that differ between two shots.
int changedAcrossTheMiddle(const QImage& a, const QImage& b) {
    int changed = 0;
    for (int y = a.height() / 3; y < 2 * a.height() / 3; y += 4)
        for (int x = 0; x < a.width(); x += 4) changed += a.pixel(x, y) != b.pixel(x, y);
    return changed;
}

}  // namespace

class FirstStart : public ::testing::TestWithParam<std::pair<int, int>> {};

// A new user's first start: the rippling picture fills the screen over the
// black quad, and the settings file holds every key with its default.
TEST_P(FirstStart, ShowsTheRipplingPictureAndWritesTheDefaults) {
    const auto [width, height] = GetParam();
    ProgramUnderTest program(width, height);
    Subprocess& marlune = program.launch();
    ASSERT_TRUE(program.waitForWindow("^MarluneScr$")) << program.errorOutput();
    // The window maps before its first frame is drawn: wait for the picture.
    QImage first;
    const auto drawn = std::chrono::steady_clock::now() + 20s;
    do {
        std::this_thread::sleep_for(300ms);
        first = program.screenshot();
    } while ((first.isNull() || isBlack(first.pixel(width / 2, height / 2))) &&
             std::chrono::steady_clock::now() < drawn);
    ASSERT_EQ(first.size(), QSize(width, height));

    // The picture, lit and unfogged, everywhere but where the quad shows
    // (and the toolbar along the top).
    const QRgb centre = first.pixel(width / 2, height / 2);
    EXPECT_FALSE(isBlack(centre));
    EXPECT_FALSE(isBlack(first.pixel(width / 2, 80)));
    EXPECT_FALSE(isBlack(first.pixel(width / 2, height - 3)));
    if (width == 1024) {
        // The picture stops short of the sides here, and the quad shows in black.
        EXPECT_TRUE(isBlack(first.pixel(0, height / 2)));
        EXPECT_TRUE(isBlack(first.pixel(width - 1, height / 2)));
        EXPECT_FALSE(isBlack(first.pixel(8, height / 2)));
    }
    // Ripples move it: a new one falls every frame, and grows for a second
    // or more (more on a busy machine) before it moves the picture visibly.
    int changed = 0;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (changed <= 20 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(500ms);
        const QImage later = program.screenshot();
        if (later.size() == first.size()) changed = changedAcrossTheMiddle(first, later);
    }
    EXPECT_GT(changed, 20);

    program.pressKey("Escape");
    ASSERT_TRUE(marlune.wait(5s));

    const std::string path = program.settingsDirectory() + "MarlunSet.ini";
    const std::string text = readFile(path);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    // Then the two dialogs' sections, which Escape writes as it ends the program.
    const auto dialogs = std::find(lines.begin(), lines.end(), "[Custom Settings]");
    ASSERT_EQ(std::size_t(dialogs - lines.begin()), 1 + kFreshKeys.size() + 1 + 14) << text;
    EXPECT_NE(std::find(dialogs, lines.end(), "[Custom Images]"), lines.end()) << text;
    EXPECT_EQ(lines[0], "[Aquarium Settings]");
    for (std::size_t i = 0; i < kFreshKeys.size(); ++i)
        EXPECT_EQ(lines[1 + i], kFreshKeys[i].first + "=" + kFreshKeys[i].second);
    EXPECT_EQ(lines[1 + kFreshKeys.size()], "[Fish Number]");
    for (int i = 0; i < 14; ++i) {
        const std::string value = platform::getProfileString(path, "Fish Number", "Fish" + std::to_string(i));
        EXPECT_TRUE(value == "0" || value == "1") << i << ": " << value;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstStart,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1024, 768}));
