/*
 * Tests PictureLoader and decodeUserPicture on pictures written at run time into a temporary
 * directory. Files in six formats must decode into mip levels with the right colours, while text,
 * empty, missing and cut-off files must give an empty texture. A centred disc must come out round
 * and centred once the picture is cut to a surface's proportions. Further tests check that
 * decoding runs on other threads, that results come back in load order whatever order they finish
 * in, and that the owner is told through the Qt event loop on its own thread.
 */
#include "GifWriter.h"
#include "TempDir.h"
#include "assets/PictureLoader.h"
#include "assets/UserPictureDecoding.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Four flat quadrants: red top left, green top right, blue bottom left,
// white bottom right.
QImage quadrants(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, width / 2, height / 2, Qt::red);
    // width - width / 2 takes in the odd pixel, so odd sizes leave no unpainted column or row.
    p.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    p.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    p.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::white);
    return image;
}

// A black disc of `radius` in the middle of a white picture.
QImage disc(int width, int height, int radius) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(width / 2.0, height / 2.0), radius, radius);
    return image;
}

// The margin of 40 per channel allows for JPEG and WebP losses and for levels holding colours in
// 16..235, where white comes out as at most 235.
bool near(QColor c, QColor expected) {
    return std::abs(c.red() - expected.red()) < 40 && std::abs(c.green() - expected.green()) < 40 &&
           std::abs(c.blue() - expected.blue()) < 40;
}

// An EXIF block saying "turn 90 degrees clockwise to show", right after
// the JPEG's start marker, as phone cameras write it.
std::string withOrientation6(const std::string& jpeg) {
    const unsigned char app1[] = {
        0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0x00, 0x2A, 0x00, 0x00, 0x00, 0x08,
        0x00, 0x01, 0x01, 0x12, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x06, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00};
    // The block goes after the two start-marker bytes and before everything the encoder wrote.
    return jpeg.substr(0, 2) + std::string(reinterpret_cast<const char*>(app1), sizeof app1) + jpeg.substr(2);
}

class PictureLoaderTest : public ::testing::Test {
protected:
    TempDir temp;

    std::string save(const std::string& name, const QImage& image, const char* format = nullptr) {
        const std::string path = temp / name;
        // A failed save is recorded but the path is still returned, so the test goes on and the
        // load of that path fails later.
        EXPECT_TRUE(image.save(QString::fromStdString(path), format, 95)) << name;
        return path;
    }
    std::string saveGif(const std::string& name, const QImage& image) {
        writeFile(temp / name, encodeGif(image));
        return temp / name;
    }
    std::string cutOff(const std::string& path) {
        const std::string all = readFile(path);
        const std::string cut = temp / ("cut-" + path.substr(path.rfind('/') + 1));
        // Keeps the first two thirds, e.g. 600 of 900 bytes, under a new name so the whole file
        // stays where it was.
        writeFile(cut, all.substr(0, all.size() * 2 / 3));
        return cut;
    }

    // Every path through a loader, waited for.
    std::vector<PictureLoader::Decoded> loadAll(const std::vector<std::string>& paths,
                                                PictureLoader::Decoder decoder) {
        PictureLoader loader(std::move(decoder), 2);
        // Tickets count from 1 in path order. takeFinished hands results back in load order, which
        // lets callers pair decoded[i] with paths[i].
        for (std::size_t i = 0; i < paths.size(); ++i) loader.load(i + 1, paths[i]);
        loader.waitForAll();
        return loader.takeFinished();
    }
};

}  // namespace

TEST_F(PictureLoaderTest, EveryOfferedFormatDecodes) {
    const QImage picture = quadrants(160, 90);
    const std::vector<std::pair<const char*, std::string>> files = {
        {"JPEG", save("p.jpg", picture)},   {"PNG", save("p.png", picture)},
        {"BMP", save("p.bmp", picture)},    {"WebP", save("p.webp", picture)},
        {"TIFF", save("p.tif", picture)},   {"GIF", saveGif("p.gif", picture)},
    };
    std::vector<std::string> paths;
    for (const auto& f : files) paths.push_back(f.second);
    // The picture's own proportions: nothing is cut. Uncompressed, the
    // levels show their colours.
    const auto decoded = loadAll(paths, PictureLoader::userPictures(1920, 1080, 160.0 / 90, false));
    ASSERT_EQ(decoded.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].first);
        const TextureLevels& texture = decoded[i].texture;
        EXPECT_EQ(decoded[i].path, files[i].second);
        ASSERT_FALSE(texture.empty());
        EXPECT_EQ(texture.pixelFormat, GLenum(GL_RGB));
        // Levels halve down to 1 by 1: widths 256, 128 and so on to 1 make 9 levels, with the
        // height staying at 1 from the 8th level on.
        ASSERT_EQ(texture.levels.size(), 9u) << "256 x 128 down to 1 x 1";
        const TextureLevels::Level& top = texture.levels[0];
        ASSERT_EQ(top.width, 256);
        ASSERT_EQ(top.height, 128);
        // Bottom row first, colours within 16..235.
        auto at = [&](int x, int yFromTop) {
            // Row yFromTop is stored at height - 1 - yFromTop, and each pixel takes 3 bytes in RGB
            // order.
            const std::size_t p = (std::size_t(top.height - 1 - yFromTop) * top.width + x) * 3;
            return QColor(top.bytes[p], top.bytes[p + 1], top.bytes[p + 2]);
        };
        const int w = top.width, h = top.height;
        // Sampling at quarter points keeps well away from the quadrant borders, where lossy
        // formats blur.
        EXPECT_TRUE(near(at(w / 4, h / 4), Qt::red));
        EXPECT_TRUE(near(at(3 * w / 4, h / 4), Qt::green));
        EXPECT_TRUE(near(at(w / 4, 3 * h / 4), Qt::blue));
        EXPECT_TRUE(near(at(3 * w / 4, 3 * h / 4), Qt::white));
    }
}

TEST_F(PictureLoaderTest, FilesThatAreNotWholePicturesGiveAnError) {
    const QImage picture = quadrants(300, 200);
    const std::vector<std::pair<const char*, std::string>> files = {
        {"text named .jpg", (writeFile(temp / "notes.jpg", "just words, not a picture"), temp / "notes.jpg")},
        {"empty", (writeFile(temp / "empty.png", ""), temp / "empty.png")},
        {"missing", temp / "missing.jpg"},
        {"cut-off JPEG", cutOff(save("c.jpg", picture))},
        {"cut-off PNG", cutOff(save("c.png", picture))},
        {"cut-off BMP", cutOff(save("c.bmp", picture))},
        {"cut-off WebP", cutOff(save("c.webp", picture))},
        {"cut-off TIFF", cutOff(save("c.tif", picture))},
        {"cut-off GIF", cutOff(saveGif("c.gif", picture))},
    };
    std::vector<std::string> paths;
    for (const auto& f : files) paths.push_back(f.second);
    // The list mixes unreadable and truncated inputs. Each one must still produce a result, only
    // with an empty texture, so no path is lost.
    const auto decoded = loadAll(paths, PictureLoader::userPictures(1920, 1080, 2.75, true));
    ASSERT_EQ(decoded.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_TRUE(decoded[i].texture.empty()) << files[i].first;
}

// The texture is stretched over a surface of proportions `aspect`; a disc
// in the picture must come out round on it, and in the middle.
TEST_F(PictureLoaderTest, PicturesAreCutToTheSurfacesProportions) {
    struct Case {
        const char* kind;
        std::string path;
        double aspect;
    };
    const Case cases[] = {
        {"landscape PNG, wider surface", save("wide.png", disc(1600, 900, 200)), 2.75},
        {"landscape JPEG, wider surface", save("wide.jpg", disc(1600, 900, 200)), 2.75},
        {"landscape JPEG, narrower surface", save("narrow.jpg", disc(1600, 900, 200)), 1.25},
        {"portrait PNG", save("tall.png", disc(900, 1600, 200)), 1.78},
        {"large JPEG", save("large.jpg", disc(6000, 4000, 900)), 2.75},
        {"phone photo stored turned", [&] {
             // Built by writing a portrait JPEG and inserting the orientation block, so only that
             // block sets this file apart from an ordinary portrait one.
             const std::string stored = save("stored.jpg", disc(1200, 1600, 300));
             writeFile(temp / "phone.jpg", withOrientation6(readFile(stored)));
             return temp / "phone.jpg";
         }(), 1.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QImage image = decodeUserPicture(c.path, 1920, 1080, c.aspect);
        ASSERT_FALSE(image.isNull());
        // The disc's extent through the middle row and column.
        auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
        // left and top start past the far edge, and right and bottom start at -1. If no dark pixel
        // is found, the ASSERT_GT checks fail.
        int left = image.width(), right = -1, top = image.height(), bottom = -1;
        for (int x = 0; x < image.width(); ++x)
            if (dark(x, image.height() / 2)) left = std::min(left, x), right = std::max(right, x);
        for (int y = 0; y < image.height(); ++y)
            if (dark(image.width() / 2, y)) top = std::min(top, y), bottom = std::max(bottom, y);
        ASSERT_GT(right, left);
        ASSERT_GT(bottom, top);
        // On the surface, width fraction times its width against height
        // fraction times its height (1).
        const double shownWidth = double(right - left + 1) / image.width() * c.aspect;
        const double shownHeight = double(bottom - top + 1) / image.height();
        EXPECT_NEAR(shownWidth / shownHeight, 1.0, 0.03);
        // (left + right + 1) / 2 is the midpoint of the dark run counted in whole pixels. It must
        // sit within 1% of the image's middle.
        EXPECT_NEAR((left + right + 1) / 2.0, image.width() / 2.0, image.width() * 0.01);
        EXPECT_NEAR((top + bottom + 1) / 2.0, image.height() / 2.0, image.height() * 0.01);
    }
}

TEST_F(PictureLoaderTest, DecodingRunsOffTheCallingThreadAndResultsKeepTheirOrder) {
    const std::string first = save("first.png", quadrants(64, 64));
    const std::string second = save("second.png", quadrants(64, 64));
    std::promise<void> secondDone, releaseFirst;
    std::shared_future<void> released = releaseFirst.get_future().share();
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    const PictureLoader::Decoder real = PictureLoader::userPictures(1920, 1080, 1, true);
    // The first picture ends only after the second.
    PictureLoader loader([&](const std::string& path) {
        {
            // The decoder runs on worker threads, two at once here, so the shared list is guarded.
            const std::lock_guard lock(mutex);
            threads.push_back(std::this_thread::get_id());
        }
        // Holding the first back until the second is done forces them to finish out of load order.
        if (path == first) released.wait();
        TextureLevels texture = real(path);
        if (path == second) secondDone.set_value();
        return texture;
    }, 2);
    loader.load(7, first);
    loader.load(3, second);
    secondDone.get_future().wait();
    // The second is decoded, but the first comes first.
    EXPECT_TRUE(loader.takeFinished().empty());
    EXPECT_TRUE(loader.busy());
    releaseFirst.set_value();
    loader.waitForAll();
    const auto decoded = loader.takeFinished();
    ASSERT_EQ(decoded.size(), 2u);
    // Order follows the calls to load, not the ticket values: 7 was loaded first even though 3 is
    // smaller.
    EXPECT_EQ(decoded[0].ticket, 7u);
    EXPECT_EQ(decoded[0].path, first);
    EXPECT_EQ(decoded[1].ticket, 3u);
    EXPECT_FALSE(decoded[0].texture.empty());
    EXPECT_FALSE(decoded[1].texture.empty());
    EXPECT_FALSE(loader.busy());
    ASSERT_EQ(threads.size(), 2u);
    for (std::thread::id id : threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(PictureLoaderTest, TheOwnerIsToldOnItsOwnThread) {
    QObject receiver;
    std::vector<std::thread::id> told;
    {
        PictureLoader loader(PictureLoader::userPictures(1920, 1080, 1, true), 2);
        // The callback drains the results each time, as an owner would.
        loader.notify(&receiver, [&] {
            told.push_back(std::this_thread::get_id());
            loader.takeFinished();
        });
        loader.load(1, save("a.png", quadrants(32, 32)));
        loader.load(2, save("b.png", quadrants(32, 32)));
        loader.waitForAll();
        // waitForAll has returned, yet the callback has not run, because the news only arrives
        // through events for the receiver.
        EXPECT_TRUE(told.empty()) << "only through the event loop";
        QCoreApplication::processEvents();
        // One notice per finished picture, both run by processEvents on this thread.
        EXPECT_EQ(told.size(), 2u);
        for (std::thread::id id : told) EXPECT_EQ(id, std::this_thread::get_id());
        EXPECT_FALSE(loader.busy());

        // Finished, but the loader goes before the news arrives.
        loader.load(3, save("c.png", quadrants(32, 32)));
        loader.waitForAll();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(told.size(), 2u);
}

// Qt's offscreen platform lets the QGuiApplication start without a display. The 0 passed to setenv
// keeps any value already set in the environment.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
