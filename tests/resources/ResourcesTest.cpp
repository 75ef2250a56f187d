/*
 * Checks the resources built into the program. Packed artwork and music are descrambled and
 * decoded, and their sizes, colours, loop seams and levels are measured. The executable file is
 * searched to confirm that it holds them only in scrambled form. The icons, cursors and window
 * bitmaps from ProgramImages are checked for size, content and their result for an id they do not
 * know. A custom main creates a QGuiApplication on the offscreen platform, unless the environment
 * already names another, before the tests run.
 */
#include "assets/BitmapFile.h"
#include "assets/ScrambleKey.h"
#include "resources/PackedResources.h"
#include "resources/ProgramImages.h"
#include "resources/ResourceIds.h"
#include "tools/artwork/FishSkins.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Copies a packed resource and descrambles the copy in place, leaving the packed bytes as stored;
// an unknown id gives an empty vector.
std::vector<std::uint8_t> plain(int id) {
    const auto packed = packedResource(id);
    if (!packed) return {};
    std::vector<std::uint8_t> bytes(packed->begin(), packed->end());
    descrambleBytes(bytes.data(), bytes.size());
    return bytes;
}

// Reads four bytes at offset at in host byte order; callers must keep at + 4 within b.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// Compares the chars as unsigned bytes, so that values above 127 match the uint8_t needle.
bool contains(const std::vector<char>& haystack, const std::uint8_t* needle, std::size_t n) {
    return std::search(haystack.begin(), haystack.end(), needle, needle + n,
                       [](char a, std::uint8_t b) { return std::uint8_t(a) == b; }) != haystack.end();
}

}  // namespace

TEST(PackedArtworkTest, BackgroundIsA2048By1024TrueColourPictureWithoutBlack) {
    const auto file = plain(packed_id::background);
    const auto image = decodeKeyedBitmap(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2048);
    EXPECT_EQ(image->height, 1024);
    // Black would be keyed out: the tank behind would show through.
    for (std::size_t i = 3; i < image->rgba.size(); i += 4) ASSERT_EQ(image->rgba[i], 255) << i / 4;
}

TEST(PackedArtworkTest, BackgroundTilesLeftToRight) {
    // The ripples carry texture coordinates past the edges, where the
    // texture repeats: the last column must run on into the first no less
    // smoothly than neighbouring columns do inside the picture. The floor
    // and the reef (the rows from 600 down) are where a seam would show.
    const auto image = decodeKeyedBitmap(plain(packed_id::background));
    ASSERT_TRUE(image);
    // Mean absolute difference of the three colour channels between columns a and b, over the 424
    // rows from row 600 (counted from the top) to the bottom.
    auto step = [&](int a, int b) {
        double sum = 0;
        for (int row = 0; row < 424; ++row) {
            // Rows are counted from the top, but storage is bottom-up, so picture row 600 sits at
            // stored row height - 601.
            const std::size_t y = std::size_t(image->height - 1 - (600 + row));  // stored bottom-up
            for (int c = 0; c < 3; ++c)
                sum += std::abs(int(image->rgba[(y * image->width + a) * 4 + c]) -
                                int(image->rgba[(y * image->width + b) * 4 + c]));
        }
        return sum / 424;
    };
    std::vector<double> inside;
    // Samples one neighbouring-column step every 16 pixels, away from the edges; the wrap-around
    // step must be smaller than their median.
    for (int x = 16; x < image->width - 16; x += 16) inside.push_back(step(x, x + 1));
    // nth_element places the median at the middle index without sorting the whole vector.
    std::nth_element(inside.begin(), inside.begin() + inside.size() / 2, inside.end());
    EXPECT_LT(step(image->width - 1, 0), inside[inside.size() / 2]);
}

TEST(PackedArtworkTest, BubbleSpriteIsALightRingOnTheKeyBlack) {
    const auto image = decodeKeyedBitmap(plain(packed_id::bubbleSprite));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 32);
    ASSERT_EQ(image->height, 32);
    const auto at = [&](int x, int y) { return &image->rgba[(std::size_t(y) * 32 + x) * 4]; };
    const auto light = [&](int x, int y) { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2]; };
    // Keyed out round the disc, kept inside it; the rim outshines the middle.
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}, {3, 3}, {28, 28}})
        EXPECT_EQ(at(x, y)[3], 0) << x << "," << y;
    // The brightest pixel along the row through the centre, from the middle to the right edge.
    int rim = 0;
    for (int x = 16; x < 32; ++x) rim = std::max(rim, light(x, 16));
    EXPECT_EQ(at(16, 16)[3], 255);
    EXPECT_GT(rim, 2 * light(16, 16));
    EXPECT_GT(rim, 400);
    // Round: the same light a quarter turn round.
    int rimUp = 0;
    for (int y = 16; y < 32; ++y) rimUp = std::max(rimUp, light(16, y));
    // The brightest pixel on the column running down from the centre must be within a fifth of
    // that.
    EXPECT_NEAR(rimUp, rim, rim / 5);
}

TEST(PackedArtworkTest, FishSkinsAreSquarePowerOfTwoPictures) {
    for (int i = 0; i < 14; ++i) {
        const auto file = plain(packed_id::fishSkin(i));
        const auto skin = parseStoredBitmap(file);
        ASSERT_TRUE(skin) << i;
        EXPECT_EQ(skin->bitCount, 24);
        EXPECT_EQ(skin->width, fishSkinSize);
        EXPECT_EQ(skin->height, fishSkinSize);
    }
}

TEST(PackedArtworkTest, MusicLoopsWithoutAClick) {
    const auto wav = plain(packed_id::musicLoop);
    ASSERT_GT(wav.size(), 44u);
    // Assumes the 44-byte canonical header with the samples directly after it, as the next test
    // checks, at 4 bytes per frame.
    const std::size_t frames = (wav.size() - 44) / 4;  // 16-bit stereo
    auto sample = [&](std::size_t frame, int channel) {
        std::int16_t s;
        std::memcpy(&s, wav.data() + 44 + frame * 4 + channel * 2, 2);
        return int(s);
    };
    for (int channel = 0; channel < 2; ++channel) {
        int largestStep = 0, peak = 0;
        double energy = 0;
        // Stops one frame short so that i + 1 stays in range; the last frame is therefore left out
        // of peak and energy.
        for (std::size_t i = 0; i + 1 < frames; ++i) {
            largestStep = std::max(largestStep, std::abs(sample(i + 1, channel) - sample(i, channel)));
            peak = std::max(peak, std::abs(sample(i, channel)));
            energy += double(sample(i, channel)) * sample(i, channel);
        }
        // The jump from the end back to the start is no larger than the
        // music's own steps; the piece is audible and never clipped.
        EXPECT_LE(std::abs(sample(0, channel) - sample(frames - 1, channel)), largestStep / 4);
        EXPECT_LT(peak, 32000);
        EXPECT_GT(std::sqrt(energy / double(frames)), 1000.0);
    }
}

TEST(PackedArtworkTest, MusicIsAtLeastThirtySecondsOfSixteenBitPcm) {
    const auto wav = plain(packed_id::musicLoop);
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // These offsets are those of the canonical header: RIFF size at 4, format tag at 20, byte rate
    // at 28, bits per sample at 34, data size at 40.
    EXPECT_EQ(u32(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(wav[20], 1);   // PCM
    EXPECT_EQ(wav[34], 16);  // bits per sample
    const std::uint32_t byteRate = u32(wav, 28);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    const std::uint32_t dataBytes = u32(wav, 40);
    EXPECT_EQ(dataBytes, wav.size() - 44);
    EXPECT_GE(dataBytes / double(byteRate), 30.0);
}

TEST(PackedArtworkTest, TheExecutableHoldsTheArtworkOnlyScrambled) {
    std::ifstream in(MARLUNE_BINARY, std::ios::binary);
    const std::vector<char> program{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(program.size(), 1000000u);
    for (int id : {packed_id::background, packed_id::musicLoop, packed_id::fishSkin(0),
                   packed_id::fishSkin(13)}) {
        SCOPED_TRACE(id);
        const auto packed = packedResource(id);
        const auto file = plain(id);
        ASSERT_GT(file.size(), 5000u);
        // The headers and a stretch of the middle, in the clear, are nowhere.
        EXPECT_FALSE(contains(program, file.data(), 44));
        EXPECT_FALSE(contains(program, file.data() + file.size() / 2, 64));
        EXPECT_TRUE(contains(program, packed->data() + packed->size() / 2, 64));
    }
}

namespace {

int opaquePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 128;
    return n;
}

}  // namespace

TEST(ProgramImagesTest, EveryIconIs32By32AndDrawn) {
    std::vector<QImage> seen;
    for (IconId id : {IconId::FeedFish, IconId::TouchFish, IconId::ZoomInFish, IconId::ZoomOutFish,
                      IconId::AddFish, IconId::CustomMusic, IconId::CustomImage, IconId::Exit,
                      IconId::CheckOff, IconId::CheckOn}) {
        SCOPED_TRACE(int(id));
        const QPixmap icon = programIcon(id);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(32, 32));
        const QImage image = icon.toImage();
        EXPECT_GT(opaquePixels(image), 200);
        // QImage equality compares content, so no two icons may have identical pixels.
        EXPECT_TRUE(std::find(seen.begin(), seen.end(), image) == seen.end()) << "drawn twice";
        seen.push_back(image);
    }
    // An id cast from 1 names no icon and gives a null pixmap.
    EXPECT_TRUE(programIcon(IconId(1)).isNull());
}

TEST(ProgramImagesTest, CursorsPointWithAPartOfTheirShape) {
    for (CursorId id :
         {CursorId::Touch, CursorId::TouchDown, CursorId::Feed, CursorId::FeedDown,
          CursorId::ZoomIn, CursorId::ZoomInDown, CursorId::ZoomOut, CursorId::ZoomOutDown}) {
        SCOPED_TRACE(int(id));
        const QCursor cursor = programCursor(id);
        // A bitmap cursor rather than a standard shape; the unknown id further down falls back to
        // the arrow.
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
        const QImage image = cursor.pixmap().toImage();
        EXPECT_EQ(image.size(), QSize(32, 32));
        const QPoint hot = cursor.hotSpot();
        ASSERT_TRUE(image.rect().contains(hot));
        // The hot spot is on the drawing or within two pixels of it.
        int near = 0;
        // Counts the opaque pixels in the 5 by 5 square around the hot spot, clipped to the image.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p = hot + QPoint(dx, dy);
                if (image.rect().contains(p)) near += qAlpha(image.pixel(p)) > 128;
            }
        EXPECT_GT(near, 0);
    }
    EXPECT_EQ(programCursor(CursorId(1)).shape(), Qt::ArrowCursor);
}

TEST(ProgramImagesTest, WindowBitmaps) {
    const QImage toolbar = programBitmap(BitmapId::Toolbar);
    EXPECT_EQ(toolbar.size(), QSize(2016, 64));
    EXPECT_EQ(toolbar.depth(), 24);
    int coloured = 0;
    for (int y = 0; y < toolbar.height(); ++y)
        for (int x = 0; x < toolbar.width(); ++x) coloured += toolbar.pixel(x, y) != qRgb(0, 0, 0);
    EXPECT_EQ(coloured, 0);

    const QImage species = programBitmap(BitmapId::SpeciesPicture);
    EXPECT_EQ(species.size(), QSize(500, 512));
    // Two opposite corners share the same light background colour.
    EXPECT_EQ(species.pixel(1, 1), qRgb(255, 255, 239));
    EXPECT_EQ(species.pixel(499, 511), qRgb(255, 255, 239));
    EXPECT_TRUE(programBitmap(BitmapId(1)).isNull());
}

int main(int argc, char** argv) {
    // No display needed, also when the tests are only being listed.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The application is created before InitGoogleTest, so even a run that only lists the tests
    // creates it.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
