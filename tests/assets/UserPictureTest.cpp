/*
 * Tests how user-chosen pictures become compressed, mipmapped GL textures. loadUserPicture takes a
 * file and the screen size and returns a texture name, or 0. userPictureTextureSize picks the
 * texture's sides, and userPictureLevels and uploadTextureLevels split building the levels from
 * uploading them. Pictures come from Qt's image writers or from hand-built bytes in a temporary
 * directory, and each texture is read back from an offscreen context. SOIL is the reference: the
 * split path must produce the same levels as SOIL_create_OGL_texture with the same flags.
 */
#include "OffscreenGl.h"
#include "PngWriter.h"
#include "TempDir.h"
#include "assets/UserPicture.h"
#include "assets/UserPictureDecoding.h"

#include <GL/glext.h>
#include <QGuiApplication>
#include <QImageWriter>
#include <SOIL/SOIL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// Four flat quadrants, so that JPEG and DXT keep the colours: red top left,
// green top right, blue bottom left, white bottom right.
QImage quadrants(int width, int height, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The halves use integer division, so with an odd side the right or bottom half gets
            // the extra column or row.
            const bool right = x >= width / 2, bottom = y >= height / 2;
            image.setPixelColor(x, y, bottom ? (right ? Qt::white : Qt::blue) : (right ? Qt::green : Qt::red));
        }
    return image;
}

std::string bytes(const std::vector<unsigned char>& v) { return std::string(v.begin(), v.end()); }

struct Level {
    int width = 0, height = 0;
};

// Binds the texture as a side effect; an undefined level reads as 0 wide, which ends the
// level-counting loops.
Level level(GLuint name, int n) {
    glBindTexture(GL_TEXTURE_2D, name);
    Level l;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, n, GL_TEXTURE_WIDTH, &l.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, n, GL_TEXTURE_HEIGHT, &l.height);
    return l;
}

class UserPictureTest : public ::testing::Test {
protected:
    OffscreenGl gl{16, 16};
    TempDir temp;

    // Every picture is written at quality 95; a failed write is recorded as a failure, but the
    // path is still returned.
    std::string save(const std::string& name, const QImage& image, const char* format,
                     bool progressive = false) {
        const std::string path = temp / name;
        QImageWriter writer(QString::fromStdString(path), format);
        writer.setProgressiveScanWrite(progressive);
        writer.setQuality(95);
        EXPECT_TRUE(writer.write(image)) << name;
        return path;
    }
    std::string saveBytes(const std::string& name, const std::string& contents) {
        writeFile(temp / name, contents);
        return temp / name;
    }
    // Keeps the first two thirds of the file's bytes and saves them under the same name prefixed
    // with cut-.
    std::string truncated(const std::string& path) {
        const std::string all = readFile(path);
        return saveBytes("cut-" + path.substr(path.rfind('/') + 1), all.substr(0, all.size() * 2 / 3));
    }

    // Checks the texture SOIL made and returns its level-0 texels (bottom
    // row first) for the picture's colours.
    void expectCompressedMipmappedQuadrants(GLuint name, int pictureW, int pictureH) {
        ASSERT_NE(name, 0u);
        glBindTexture(GL_TEXTURE_2D, name);
        GLint compressed = 0, format = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &compressed);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        EXPECT_EQ(compressed, GL_TRUE);
        EXPECT_TRUE(format == GL_COMPRESSED_RGB_S3TC_DXT1_EXT || format == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT)
            << std::hex << format;
        // Stretched up to powers of two, with every level down to 1 x 1.
        const Level top = level(name, 0);
        EXPECT_GE(top.width, pictureW);
        EXPECT_LT(top.width, 2 * pictureW);
        EXPECT_GE(top.height, pictureH);
        EXPECT_LT(top.height, 2 * pictureH);
        int levels = 0;
        while (level(name, levels).width > 0) ++levels;
        // A full chain has floor(log2(longest side)) + 1 levels: a 128 top gives 128, 64, and so
        // on down to 1, which is eight levels.
        int longest = std::max(top.width, top.height), expected = 1;
        while (longest > 1) longest /= 2, ++expected;
        EXPECT_EQ(levels, expected);

        std::vector<std::uint8_t> rgba(std::size_t(top.width) * top.height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        auto at = [&](double fx, double fy) {
            // fx and fy are fractions of the texture's sides; (0.25, 0.25) lands in the
            // bottom-left quadrant because row 0 is the picture's bottom.
            const std::size_t i = (std::size_t(fy * top.height) * top.width + std::size_t(fx * top.width)) * 4;
            return QColor(rgba[i], rgba[i + 1], rgba[i + 2]);
        };
        // Row 0 of the texture is the bottom of the picture (Y inverted);
        // colours are kept within the NTSC-safe 16 to 235.
        auto near = [](QColor c, int r, int g, int b) {
            // Each channel may differ by less than 40 from its NTSC-safe target.
            return std::abs(c.red() - r) < 40 && std::abs(c.green() - g) < 40 && std::abs(c.blue() - b) < 40;
        };
        EXPECT_TRUE(near(at(0.25, 0.25), 16, 16, 235)) << "bottom left should be blue";
        EXPECT_TRUE(near(at(0.75, 0.25), 235, 235, 235)) << "bottom right should be white";
        EXPECT_TRUE(near(at(0.25, 0.75), 235, 16, 16)) << "top left should be red";
        EXPECT_TRUE(near(at(0.75, 0.75), 16, 235, 16)) << "top right should be green";
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
};

// An EXIF block saying "turn 90 degrees clockwise to show", put right
// after the JPEG's start marker, as phone cameras write it.
std::string withOrientation6(const std::string& jpeg) {
    const unsigned char app1[] = {
        0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0,            // marker, length 34
        'M', 'M', 0x00, 0x2A, 0x00, 0x00, 0x00, 0x08,                // big-endian TIFF
        0x00, 0x01,                                                  // one entry
        0x01, 0x12, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x06, 0x00, 0x00,  // orientation 6
        0x00, 0x00, 0x00, 0x00};                                     // no next IFD
    // Splices the block in after the first two bytes, the JPEG start marker, and leaves the rest
    // of the file unchanged.
    return jpeg.substr(0, 2) + std::string(reinterpret_cast<const char*>(app1), sizeof app1) + jpeg.substr(2);
}

}  // namespace

TEST_F(UserPictureTest, OrdinaryFilesBecomeCompressedMipmappedTextures) {
    const QImage picture = quadrants(120, 80);
    QImage withAlpha = quadrants(120, 80, QImage::Format_ARGB32);
    // One translucent pixel gives this picture an alpha channel.
    withAlpha.setPixelColor(0, 0, QColor(10, 20, 30, 40));
    // A JPEG under a .png name must also load, so the format is taken from the contents, not the
    // extension.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"baseline JPEG", save("base.jpg", picture, "jpeg")},
        {"progressive JPEG", save("progressive.jpg", picture, "jpeg", true)},
        {"8-bit palette PNG", save("palette.png", picture.convertToFormat(QImage::Format_Indexed8), "png")},
        {"16-bit PNG", save("deep.png", picture.convertToFormat(QImage::Format_RGBA64), "png")},
        {"interlaced PNG", saveBytes("interlaced.png", bytes(encodePng(picture, true)))},
        {"PNG with alpha", save("alpha.png", withAlpha, "png")},
        {"BMP", save("picture.bmp", picture, "bmp")},
        {"JPEG named .png", saveBytes("jpeg.png", readFile(temp / "base.jpg"))},
    };
    for (const auto& [kind, path] : files) {
        SCOPED_TRACE(kind);
        expectCompressedMipmappedQuadrants(loadUserPicture(path, 1920, 1080), 120, 80);
    }
}

TEST_F(UserPictureTest, PhotosAreTurnedUpright) {
    // Stored 80 wide and 120 high; shown turned, 120 x 80, as the quadrants
    // of a picture that was turned the other way before saving.
    QImage stored = quadrants(120, 80).transformed(QTransform().rotate(-90));
    // The stored file is the turned picture plus the orientation block; the loader must undo the
    // turn to show 120 x 80 upright quadrants.
    const std::string path = saveBytes("phone.jpg", withOrientation6(readFile(save("s.jpg", stored, "jpeg"))));
    expectCompressedMipmappedQuadrants(loadUserPicture(path, 1920, 1080), 120, 80);
}

TEST_F(UserPictureTest, LargePicturesAreDecodedAtTheScreensSize) {
    // 5000 x 1250 on a 1920 x 1080 screen: 2048 x 1024, not 8192 x 2048.
    const GLuint jpeg = loadUserPicture(save("wide.jpg", quadrants(5000, 1250), "jpeg"), 1920, 1080);
    ASSERT_NE(jpeg, 0u);
    EXPECT_EQ(level(jpeg, 0).width, 2048);
    EXPECT_EQ(level(jpeg, 0).height, 1024);
    // PNG readers cannot scale while decoding; the picture is scaled after.
    const GLuint png = loadUserPicture(save("tall.png", quadrants(300, 1500), "png"), 1024, 768);
    ASSERT_NE(png, 0u);
    EXPECT_EQ(level(png, 0).width, 512);
    EXPECT_EQ(level(png, 0).height, 1024);
}

TEST_F(UserPictureTest, TextureSidesArePowersOfTwoThatTheScreenCanShow) {
    struct Case {
        QSize picture;
        int screenW, screenH;
        QSize texture;
    };
    // The cases fit one reading: each side takes the smaller of picture and screen, rounded up to
    // a power of two no larger than 2048, or rounded down when the lower power is within a tenth.
    // So 1080 rows give 1024, 1200 rows give 2048, and 800 on a 1920 screen gives 1024.
    const Case cases[] = {
        {{4000, 3000}, 1920, 1080, {2048, 1024}},  // 1080 rows: 1024 is within a tenth
        {{3000, 4000}, 1920, 1080, {2048, 1024}},  // stretched over the quad all the same
        {{4000, 3000}, 1366, 768, {2048, 1024}},
        {{4000, 3000}, 1024, 768, {1024, 1024}},
        {{4000, 3000}, 3840, 2160, {2048, 2048}},  // never 4096
        {{4000, 3000}, 1920, 1200, {2048, 2048}},
        {{800, 600}, 1920, 1080, {1024, 1024}},    // small pictures round up, as SOIL would
        {{120, 80}, 1920, 1080, {128, 128}},
        {{1, 1}, 1920, 1080, {1, 1}},
        {{4000, 3000}, 0, 0, {2048, 2048}},         // no screen known
    };
    for (const Case& c : cases)
        EXPECT_EQ(userPictureTextureSize(c.picture, c.screenW, c.screenH), c.texture)
            << c.picture.width() << "x" << c.picture.height() << " on " << c.screenW << "x" << c.screenH;
}

TEST_F(UserPictureTest, UnreadableFilesGiveZero) {
    const QImage picture = quadrants(200, 120);
    std::string corruptPng = readFile(save("ok.png", picture, "png"));
    corruptPng[20] ^= 0x40;  // inside the header chunk: its checksum fails
    // 16385 is one past the 16384 width this case rejects.
    std::string wide(bytes(encodePng(QImage(16385, 1, QImage::Format_RGB32), false)));
    const std::vector<std::pair<std::string, std::string>> files = {
        {"missing", temp / "missing.jpg"},
        {"directory", temp.path()},
        {"empty", saveBytes("empty.jpg", "")},
        {"text", saveBytes("notes.png", "just some words, not a picture at all")},
        {"JPEG header only", saveBytes("head.jpg", readFile(save("h.jpg", picture, "jpeg")).substr(0, 4))},
        {"truncated baseline JPEG", truncated(save("t1.jpg", picture, "jpeg"))},
        {"truncated progressive JPEG", truncated(save("t2.jpg", picture, "jpeg", true))},
        {"truncated PNG", truncated(save("t3.png", picture, "png"))},
        {"truncated interlaced PNG", truncated(saveBytes("t4.png", bytes(encodePng(picture, true))))},
        {"truncated BMP", truncated(save("t5.bmp", picture, "bmp"))},
        {"PNG with a broken header", saveBytes("broken.png", corruptPng)},
        {"wider than 16384", saveBytes("wide.png", wide)},
    };
    // Every unreadable input gives texture 0 and leaves no GL error pending.
    for (const auto& [kind, path] : files) EXPECT_EQ(loadUserPicture(path, 1920, 1080), 0u) << kind;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

namespace {

// Colour fields with noise, and a soft alpha ramp when `alpha`: every DXT
// block then has work to do.
QImage noisy(int width, int height, bool alpha) {
    QImage image(width, height, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    // Seeded from the size, so each picture is the same on every run, and SOIL and the split path
    // see identical input.
    std::mt19937 random(unsigned(width * 131 + height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int n = int(random() % 64);
            image.setPixelColor(x, y, QColor((x * 255 / width + n) % 256, (y * 255 / height + 2 * n) % 256,
                                             (x + y + 3 * n) % 256, alpha ? (x * 7 + y * 3 + n) % 256 : 255));
        }
    return image;
}

struct TextureContents {
    GLint internalFormat = 0, minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0;
    std::vector<std::pair<Level, std::vector<unsigned char>>> levels;
};

// Every level of a texture as the context holds it: the compressed bytes,
// or the plain texels of an uncompressed one.
TextureContents contents(GLuint name) {
    TextureContents c;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &c.internalFormat);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &c.minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &c.magFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &c.wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &c.wrapT);
    // Plain levels are read back as packed rows, so each buffer holds exactly width x height x 4
    // bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Loops until a level reads as 0 wide. Compressed levels are read as stored bytes, so DXT
    // output is compared exactly; plain levels are read as RGBA.
    for (int n = 0; level(name, n).width > 0; ++n) {
        const Level l = level(name, n);
        GLint compressed = 0, size = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, n, GL_TEXTURE_COMPRESSED, &compressed);
        std::vector<unsigned char> bytes;
        if (compressed) {
            glGetTexLevelParameteriv(GL_TEXTURE_2D, n, GL_TEXTURE_COMPRESSED_IMAGE_SIZE, &size);
            bytes.resize(std::size_t(size));
            glGetCompressedTexImage(GL_TEXTURE_2D, n, bytes.data());
        } else {
            bytes.resize(std::size_t(l.width) * l.height * 4);
            glGetTexImage(GL_TEXTURE_2D, n, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        }
        c.levels.emplace_back(l, std::move(bytes));
    }
    return c;
}

// The picture's rows without Qt's padding, as SOIL takes them.
std::vector<unsigned char> packed(const QImage& image) {
    // Three channels unless Qt reports alpha; noisy uses RGB888 and RGBA8888, so the bytes per
    // pixel match the channel count.
    const int channels = image.hasAlphaChannel() ? 4 : 3;
    const std::size_t row = std::size_t(image.width()) * channels;
    std::vector<unsigned char> bytes(row * image.height());
    // Copies only width x channels bytes of each scan line, dropping Qt's padding to four-byte
    // rows: a 3-wide RGB row is 9 bytes here but 12 in Qt.
    for (int y = 0; y < image.height(); ++y) std::memcpy(bytes.data() + row * y, image.constScanLine(y), row);
    return bytes;
}

}  // namespace

// The levels built off the GL thread make the very texture SOIL makes in
// one call on it: every level's bytes, format, filters and clamping.
TEST_F(UserPictureTest, LevelsBuiltAheadMakeTheTextureSoilMakes) {
    struct Case {
        const char* kind;
        QImage picture;
    };
    const Case cases[] = {
        {"the screen's size", noisy(2048, 1024, false)},
        {"with alpha (DXT5)", noisy(256, 64, true)},
        {"stretched to powers of two", noisy(120, 80, false)},
        {"rows Qt pads", noisy(3, 5, false)},
        {"one pixel", noisy(1, 1, false)},
        {"tall", noisy(4, 64, true)},
    };
    for (const bool compress : {true, false}) {
        // Both runs use mipmaps, Y inversion and NTSC-safe colours; DXT compression is added only
        // on the first pass, so plain levels are compared as well.
        const unsigned flags = SOIL_FLAG_MIPMAPS | SOIL_FLAG_INVERT_Y | SOIL_FLAG_NTSC_SAFE_RGB |
                               (compress ? SOIL_FLAG_COMPRESS_TO_DXT : 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.kind) + (compress ? ", DXT" : ", plain"));
            const std::vector<unsigned char> pixels = packed(c.picture);
            // SOIL hands plain levels over with the context's row alignment,
            // 4: its levels 1 or 2 RGB pixels wide then come out skewed.
            // Ours are read as packed rows; so is SOIL's here.
            glPixelStorei(GL_UNPACK_ALIGNMENT, compress ? 4 : 1);
            const GLuint soil = SOIL_create_OGL_texture(pixels.data(), c.picture.width(), c.picture.height(),
                                                        c.picture.hasAlphaChannel() ? 4 : 3,
                                                        SOIL_CREATE_NEW_ID, flags);
            // Puts back the default alignment of 4, so the split path is checked under the
            // context's normal state.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            // userPictureLevels takes the QImage and the choice to compress; uploadTextureLevels
            // turns its result into a new texture name.
            const GLuint ours = uploadTextureLevels(userPictureLevels(c.picture, compress));
            ASSERT_NE(soil, 0u);
            ASSERT_NE(ours, 0u);
            const TextureContents expected = contents(soil), actual = contents(ours);
            EXPECT_EQ(actual.internalFormat, expected.internalFormat);
            EXPECT_EQ(actual.minFilter, expected.minFilter);
            EXPECT_EQ(actual.magFilter, expected.magFilter);
            EXPECT_EQ(actual.wrapS, expected.wrapS);
            EXPECT_EQ(actual.wrapT, expected.wrapT);
            ASSERT_EQ(actual.levels.size(), expected.levels.size());
            for (std::size_t n = 0; n < expected.levels.size(); ++n) {
                EXPECT_EQ(actual.levels[n].first.width, expected.levels[n].first.width) << "level " << n;
                EXPECT_EQ(actual.levels[n].first.height, expected.levels[n].first.height) << "level " << n;
                // Each level's bytes must match exactly, compressed or plain.
                EXPECT_TRUE(actual.levels[n].second == expected.levels[n].second) << "level " << n;
            }
            if (compress) {
                EXPECT_TRUE(expected.internalFormat == GL_COMPRESSED_RGB_S3TC_DXT1_EXT ||
                            expected.internalFormat == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT);
            }
            releaseUserPicture(soil);
            releaseUserPicture(ours);
        }
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(UserPictureTest, UploadLeavesTheBoundTextureBound) {
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    // Another texture is bound first; the upload must create its own name and leave this binding
    // in place.
    const GLuint name = uploadTextureLevels(userPictureLevels(noisy(64, 32, false), true));
    ASSERT_NE(name, 0u);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), other);
    releaseUserPicture(name);
    // After release, the name no longer refers to a texture.
    EXPECT_FALSE(glIsTexture(name));
    glDeleteTextures(1, &other);
}

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A single QGuiApplication lives for the whole run and is created before InitGoogleTest and
    // every test.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
