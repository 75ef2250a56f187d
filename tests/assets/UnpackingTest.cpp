#include "TempDir.h"
#include "assets/ScrambleKey.h"
#include "assets/Unpacking.h"
#include "resources/PackedResources.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

class UnpackingTest : public ::testing::Test {
protected:
    TempDir temp;
    std::string dir = temp.path() + "/";
};

mode_t permissions(const std::string& path) {
    struct stat st{};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

}  // namespace

TEST_F(UnpackingTest, KeyStartsAtEntryOneAndWrapsEveryFiftyBytes) {
    // Zeros descramble to the key itself, so each output byte names the
    // key entry that was used for it.
    for (std::size_t n : {0u, 1u, 49u, 50u, 51u, 120u}) {
        SCOPED_TRACE(n);
        writeFile(dir + "zeros.ad", std::string(n, '\0'));
        descramble(dir, "zeros");
        const std::string out = readFile(dir + "zeros.bmp");
        ASSERT_EQ(out.size(), n);
        for (std::size_t k = 1; k <= n; ++k)
            ASSERT_EQ(std::uint8_t(out[k - 1]), scrambleKey[k % 50]) << "byte " << k;
    }
}

TEST_F(UnpackingTest, DescramblingAddsTheKeyModulo256) {
    std::string in(100, '\0');
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = char(0xF0 + i);
    writeFile(dir + "x.ad", in);
    descramble(dir, "x");
    const std::string out = readFile(dir + "x.bmp");
    ASSERT_EQ(out.size(), in.size());
    for (std::size_t i = 0; i < in.size(); ++i)
        EXPECT_EQ(std::uint8_t(out[i]), std::uint8_t(std::uint8_t(in[i]) + scrambleKey[(i + 1) % 50]));
}

TEST_F(UnpackingTest, OnlyMusicSpelledExactlyBecomesAWave) {
    for (const char* name : {"Music", "music", "MUSIC", "Music2", "fish0"}) {
        writeFile(dir + name + ".ad", "abc");
        descramble(dir, name);
        const bool wave = std::string(name) == "Music";
        EXPECT_EQ(fileExists(dir + name + ".wav"), wave) << name;
        EXPECT_EQ(fileExists(dir + name + ".bmp"), !wave) << name;
        EXPECT_EQ(descrambledPath(dir, name), dir + name + (wave ? ".wav" : ".bmp"));
    }
}

TEST_F(UnpackingTest, UnpackWritesTheResourceWholeAndPrivately) {
    const auto packed = packedResource(10003);
    ASSERT_TRUE(packed);
    // Longer leftovers of an earlier run, readable by everyone.
    const std::string stale(packed->size() + 5000, 'x');
    writeFile(dir + "fish3.ad", stale);
    writeFile(dir + "fish3.bmp", stale);
    ::chmod((dir + "fish3.ad").c_str(), 0644);
    ::chmod((dir + "fish3.bmp").c_str(), 0644);

    ASSERT_TRUE(unpackResource(10003, dir, "fish3"));
    const std::string ad = readFile(dir + "fish3.ad");
    EXPECT_EQ(ad, std::string(packed->begin(), packed->end()));
    EXPECT_EQ(readFile(dir + "fish3.bmp").size(), packed->size());
    EXPECT_EQ(permissions(dir + "fish3.ad"), 0600u);
    EXPECT_EQ(permissions(dir + "fish3.bmp"), 0600u);
}

TEST_F(UnpackingTest, UnknownIdWritesNothing) {
    for (int id : {0, 155, 10014, -1}) {
        EXPECT_FALSE(packedResource(id)) << id;
        EXPECT_FALSE(unpackResource(id, dir, "none")) << id;
    }
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

TEST_F(UnpackingTest, MissingPackedCopyEndsTheProcessWithFailure) {
    EXPECT_EXIT(descramble(dir, "absent"), ::testing::ExitedWithCode(EXIT_FAILURE),
                "^cannot open infile\n$");
}

TEST_F(UnpackingTest, UncreatableOutputEndsTheProcessWithFailure) {
    writeFile(dir + "blocked.ad", "abc");
    std::filesystem::create_directory(dir + "blocked.bmp");
    EXPECT_EXIT(descramble(dir, "blocked"), ::testing::ExitedWithCode(EXIT_FAILURE),
                "^ cannot open outfile\n$");
}

TEST_F(UnpackingTest, APackedCopyThatCannotBeWrittenIsNotDescrambled) {
    // Writes to /dev/full fail: the half-written copy must go, so that the
    // failure is reported instead of a wrong picture being loaded.
    std::filesystem::create_symlink("/dev/full", dir + "fish0.ad");
    EXPECT_EXIT(unpackResource(10000, dir, "fish0"), ::testing::ExitedWithCode(EXIT_FAILURE),
                "^cannot open infile\n$");
}

TEST_F(UnpackingTest, ADirectoryIsNoPackedCopy) {
    std::filesystem::create_directory(dir + "dir.ad");
    EXPECT_EXIT(descramble(dir, "dir"), ::testing::ExitedWithCode(EXIT_FAILURE),
                "^cannot open infile\n$");
}
