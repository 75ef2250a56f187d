/*
 * Tests the BMP texture loaders against bitmaps built in memory, reading each result back from an
 * offscreen GL context. loadPowerOfTwoTexture and loadKeyedMipmapTexture are given saved files.
 * fillPowerOfTwoTexture takes bytes and chosen GlPixelFormats and fills whatever texture is bound,
 * so those tests generate and bind one first. The level, texel and parameter helpers all query the
 * currently bound GL_TEXTURE_2D, so they depend on each loader leaving its texture bound.
 */
#include "BitmapBuilder.h"
#include "OffscreenGl.h"
#include "TempDir.h"
#include "assets/PowerOfTwoTexture.h"
#include "assets/TextureLoaders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Members are built in declaration order, so the GL context exists before any loader runs; the
// temporary directory holds the saved bitmaps.
class TextureLoadersTest : public ::testing::Test {
protected:
    OffscreenGl gl{16, 16};
    TempDir temp;

    // Saving again under the same name overwrites the file, which the loops rely on by reusing
    // p.bmp.
    std::string save(const std::string& name, const Bytes& file) {
        const std::string path = temp / name;
        writeFile(path, std::string(file.begin(), file.end()));
        return path;
    }
};

struct LevelSize {
    int width, height;
    bool operator==(const LevelSize&) const = default;
};

// Queries the bound texture; a level that was never defined reads as 0 x 0, which the bad-file
// test relies on.
LevelSize levelSize(int level = 0) {
    LevelSize s{};
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &s.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &s.height);
    return s;
}

std::ostream& operator<<(std::ostream& out, const LevelSize& s) {
    return out << s.width << "x" << s.height;
}

// Level 0 of the bound texture as RGBA, bottom row first.
std::vector<std::uint8_t> texels() {
    const LevelSize s = levelSize();
    std::vector<std::uint8_t> rgba(std::size_t(s.width) * s.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

GLint internalFormat() {
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    return format;
}

GLint parameter(GLenum name) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// Varies by column and by row; the uint8_t casts wrap, so x = 100 gives 300 mod 256 = 44 for red.
Rgb pattern(int x, int y) { return {std::uint8_t(x * 3), std::uint8_t(y * 3), std::uint8_t(255 - x)}; }

}  // namespace

TEST_F(TextureLoadersTest, PowerOfTwoTargetSizes) {
    struct Case {
        int width, height, bits;
        LevelSize expected;
    };
    // Each side goes up to a power of two, is at least 2 and is capped at 512: 100 x 30 becomes
    // 128 x 32, 1000 and 700 both become 512, 1 becomes 2, 513 becomes 512, and 64 stays.
    const Case cases[] = {
        {100, 30, 24, {128, 32}}, {1000, 700, 24, {512, 512}}, {1, 1, 24, {2, 2}},
        {64, 64, 24, {64, 64}},   {3, 513, 32, {4, 512}},      {1, 2, 8, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Bytes file = c.bits == 8
                               ? makeIndexedBitmap(c.width, c.height, {{1, 2, 3}}, [](int, int) { return 0; })
                               : makeTrueColourBitmap(c.width, c.height, c.bits, pattern);
        GLuint name = 0;
        EXPECT_TRUE(loadPowerOfTwoTexture(save("p.bmp", file), name));
        EXPECT_NE(name, 0u);
        EXPECT_EQ(levelSize(), c.expected);
        EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(TextureLoadersTest, PictureAtTargetSizeKeepsEveryPixelExactly) {
    GLuint name = 0;
    ASSERT_TRUE(loadPowerOfTwoTexture(save("p.bmp", makeTrueColourBitmap(64, 64, 24, pattern)), name));
    // Internal format 3 is the legacy component count for RGB.
    EXPECT_EQ(internalFormat(), 3);  // three components, as asked
    const auto rgba = texels();
    for (int y : {0, 17, 63})
        for (int x : {0, 5, 63}) {
            // Texture row y is expected to hold pattern row 63 - y, so texture row 0 shows the
            // picture's last row.
            const Rgb c = pattern(x, 63 - y);
            const std::size_t at = (std::size_t(y) * 64 + x) * 4;
            EXPECT_EQ(rgba[at], c.r);
            EXPECT_EQ(rgba[at + 1], c.g);
            EXPECT_EQ(rgba[at + 2], c.b);
        }
}

TEST_F(TextureLoadersTest, EightBitPicturesAreExpandedThroughThePaletteEvenAtTargetSize) {
    const std::vector<Rgb> palette = {{200, 10, 20}, {5, 150, 250}};
    // Columns 0 and 1 use palette entry 0 and columns 2 and 3 use entry 1; byte 0 is column 0 and
    // byte 12 is column 3.
    const Bytes file = makeIndexedBitmap(4, 4, palette, [](int x, int) { return x < 2 ? 0 : 1; });
    GLuint name = 0;
    ASSERT_TRUE(loadPowerOfTwoTexture(save("p.bmp", file), name));
    EXPECT_EQ(levelSize(), (LevelSize{4, 4}));
    const auto rgba = texels();
    EXPECT_EQ((std::vector<int>{rgba[0], rgba[1], rgba[2]}), (std::vector<int>{200, 10, 20}));
    EXPECT_EQ((std::vector<int>{rgba[12], rgba[13], rgba[14]}), (std::vector<int>{5, 150, 250}));
}

TEST_F(TextureLoadersTest, ThirtyTwoBitPicturesKeepTheirFourComponents) {
    GLuint name = 0;
    ASSERT_TRUE(loadPowerOfTwoTexture(save("p.bmp", makeTrueColourBitmap(8, 8, 32, pattern)), name));
    EXPECT_EQ(internalFormat(), 4);
    const auto rgba = texels();
    // Byte 12 is texel 3 of texture row 0, which holds pattern column 3 of row 7, the last row of
    // the eight; alpha reads 255.
    const Rgb c = pattern(3, 7);
    EXPECT_EQ((std::vector<int>{rgba[12], rgba[13], rgba[14], rgba[15]}),
              (std::vector<int>{c.r, c.g, c.b, 255}));
}

TEST_F(TextureLoadersTest, OnePixelIsStretchedOverTwoByTwo) {
    // The scaled rows of a 2-pixel-wide picture are padded to 8 bytes.
    GLuint name = 0;
    ASSERT_TRUE(loadPowerOfTwoTexture(
        save("p.bmp", makeTrueColourBitmap(1, 1, 24, [](int, int) { return Rgb{10, 200, 30}; })), name));
    const auto rgba = texels();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((std::vector<int>{rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]}),
                  (std::vector<int>{10, 200, 30}));
}

TEST_F(TextureLoadersTest, WithoutBgrFormatsTheBytesAreReorderedFirst) {
    for (int bits : {24, 32}) {
        for (int width : {64, 100}) {  // unscaled and scaled
            SCOPED_TRACE(std::to_string(bits) + " bits, width " + std::to_string(width));
            GLuint name = 0;
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            const Bytes file = makeTrueColourBitmap(width, 4, bits, [](int, int) { return Rgb{250, 120, 3}; });
            // A limit of 512 with no BGR upload, so the loader swaps red and blue itself; 64 wide
            // needs no scaling and 100 wide is scaled to 128.
            ASSERT_TRUE(fillPowerOfTwoTexture(file, GlPixelFormats{512, false}));
            const auto rgba = texels();
            EXPECT_EQ((std::vector<int>{rgba[0], rgba[1], rgba[2]}), (std::vector<int>{250, 120, 3}));
        }
    }
}

TEST_F(TextureLoadersTest, TheImplementationsLimitBelow512IsHonoured) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // With a limit of 64, both 1000 and 70 (which would otherwise round up to 128) are capped at
    // 64.
    ASSERT_TRUE(fillPowerOfTwoTexture(makeTrueColourBitmap(1000, 70, 24, pattern), GlPixelFormats{64, true}));
    EXPECT_EQ(levelSize(), (LevelSize{64, 64}));
}

TEST_F(TextureLoadersTest, KeyedTextureIsMipmappedAndTransparentOnlyWhereExactlyBlack) {
    // Column 0 is exact black; column 1 differs only by a blue of 1 and must stay opaque.
    const Bytes file = makeTrueColourBitmap(8, 4, 24, [](int x, int) -> Rgb {
        if (x == 0) return {0, 0, 0};
        if (x == 1) return {0, 0, 1};
        return {90, 60, 30};
    });
    GLuint name = 0;
    ASSERT_TRUE(loadKeyedMipmapTexture(save("k.bmp", file), name));
    EXPECT_NE(name, 0u);
    // The mipmap chain halves each side down to 1 x 1: 8 x 4, 4 x 2, 2 x 1, 1 x 1.
    EXPECT_EQ(levelSize(0), (LevelSize{8, 4}));
    EXPECT_EQ(levelSize(1), (LevelSize{4, 2}));
    EXPECT_EQ(levelSize(3), (LevelSize{1, 1}));
    const auto rgba = texels();
    EXPECT_EQ((std::vector<int>{rgba[0], rgba[1], rgba[2], rgba[3]}), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ((std::vector<int>{rgba[4], rgba[5], rgba[6], rgba[7]}), (std::vector<int>{0, 0, 1, 255}));
    EXPECT_EQ((std::vector<int>{rgba[8], rgba[9], rgba[10], rgba[11]}), (std::vector<int>{90, 60, 30, 255}));

    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);
}

TEST_F(TextureLoadersTest, BadFilesLeaveANamedButEmptyTexture) {
    Bytes notBm = makeTrueColourBitmap(4, 4, 24, pattern);
    notBm[0] = 'X';
    Bytes noImageSize = makeTrueColourBitmap(4, 4, 24, pattern);
    // A zero image-size field fails only the keyed loader; the power-of-two loader skips this case
    // below.
    put32(noImageSize, bmp::imageSize, 0);
    const std::string missing = temp / "missing.bmp";
    // The cases are an absent file, a 14-byte file of 'B's, a wrong signature, a zero image size
    // and a directory.
    const std::string cases[] = {missing, save("short.bmp", Bytes(14, 'B')), save("not.bmp", notBm),
                                 save("zero.bmp", noImageSize), temp.path()};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        // Even on failure, both loaders must generate and bind a name, leaving it with no level 0.
        for (auto* load : {&loadKeyedMipmapTexture, &loadPowerOfTwoTexture}) {
            if (load == &loadPowerOfTwoTexture && path == cases[3]) continue;  // it reads no image size
            GLuint name = 0;
            EXPECT_FALSE(load(path, name));
            EXPECT_NE(name, 0u);
            GLint bound = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            EXPECT_EQ(GLuint(bound), name);
            EXPECT_EQ(levelSize(), (LevelSize{0, 0}));
        }
    }
}
