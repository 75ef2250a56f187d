#include "Eventually.h"
#include "ProgramUnderTest.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace std::chrono_literals;

namespace {

// The mean colour of a band of rows across the whole screen, so that a
// fish passing by does not decide the result.
QColor meanOfRows(const QImage& image, int top, int bottom) {
    double r = 0, g = 0, b = 0;
    long n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); x += 2, ++n) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p), g += qGreen(p), b += qBlue(p);
        }
    return QColor(int(r / n), int(g / n), int(b / n));
}

}  // namespace

TEST(ProgramArtworkTest, StartsWithItsOwnPictureAndLeavesNoUnpackedFiles) {
    ProgramUnderTest program(1024, 768);
    Subprocess& marlune = program.launch();
    ASSERT_TRUE(program.waitForWindow("^MarluneScr$")) << program.errorOutput();

    // Sunlit water above, sand below: the built-in picture, not a black tank
    // (once the first frames are up: a busy machine may take a while).
    QColor water, sand;
    eventually(
        [&] {
            const QImage screen = program.screenshot();
            water = meanOfRows(screen, 120, 200);
            sand = meanOfRows(screen, 700, 760);
            return water.value() > 120;
        },
        10s);
    ASSERT_TRUE(marlune.running()) << program.errorOutput();
    EXPECT_GT(water.blue(), water.red() + 60) << water.name().toStdString();
    EXPECT_GT(water.value(), 120) << water.name().toStdString();
    EXPECT_GT(sand.red(), sand.blue() - 20) << sand.name().toStdString();
    EXPECT_GT(sand.value(), 90) << sand.name().toStdString();

    for (const auto& entry : std::filesystem::directory_iterator(program.settingsDirectory())) {
        const auto ext = entry.path().extension();
        EXPECT_TRUE(ext != ".ad" && ext != ".bmp" && ext != ".wav") << entry.path();
    }
}
