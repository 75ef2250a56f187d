/*
 * Tests resource unpacking. descramble reads directory + name + .ad and writes the descrambled
 * bytes beside it as .bmp, or as .wav for the name Music. unpackResource writes the packed bytes
 * for an id and then descrambles them. The failure cases run as death tests, because descrambling
 * ends the process instead of returning an error.
 */
#include "TempDir.h"
#include "assets/Unpacking.h"
#include "resources/PackedResources.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

class UnpackingTest : public ::testing::Test {
protected:
    TempDir temp;
    // This ends in a slash because the functions join the directory and a bare name by plain
    // concatenation, as descrambledPath shows.
    std::string dir = temp.path() + "/";
};

// Returns only the permission bits; if stat fails, st stays zeroed, so a missing file reads as 0.
mode_t permissions(const std::string& path) {
    struct stat st{};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

}  // namespace

TEST_F(UnpackingTest, KeyStartsAtEntryOneAndWrapsEveryFiftyBytes) {
    // Zeros descramble to the key itself: byte k (counting from 1) takes key
    // entry k mod 50, whose values are 0x9d, 0x3b, 0xe4, ... 0xc5 (entry 20)
    // ... 0xb8 (entry 49).
    struct Byte {
        std::size_t at;
        std::uint8_t value;
    };
    // The lengths cover empty, one byte, just below, at and past one fifty-byte key cycle, and
    // several cycles; an offset is checked only when the file is that long.
    for (std::size_t n : {0u, 1u, 49u, 50u, 51u, 120u}) {
        SCOPED_TRACE(n);
        writeFile(dir + "zeros.ad", std::string(n, '\0'));
        descramble(dir, "zeros");
        const std::string out = readFile(dir + "zeros.bmp");
        ASSERT_EQ(out.size(), n);
        // Offset i is byte i + 1 counting from 1, so offset 49 takes entry 0 and offset 50 starts
        // the cycle again at entry 1.
        for (const Byte b : {Byte{0, 0x3b}, Byte{1, 0xe4}, Byte{48, 0xb8}, Byte{49, 0x9d},
                             Byte{50, 0x3b}, Byte{99, 0x9d}, Byte{119, 0xc5}}) {
            if (b.at < n) {
                EXPECT_EQ(std::uint8_t(out[b.at]), b.value) << "byte " << b.at;
            }
        }
    }
}

TEST_F(UnpackingTest, DescramblingAddsTheKeyModulo256) {
    std::string in(100, '\0');
    // Input byte i is 0xF0 + i cut to a char, so from offset 16 on the inputs wrap round to small
    // values.
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = char(0xF0 + i);
    writeFile(dir + "x.ad", in);
    descramble(dir, "x");
    const std::string out = readFile(dir + "x.bmp");
    ASSERT_EQ(out.size(), in.size());
    struct Byte {
        std::size_t at;
        std::uint8_t value;
    };
    // 0xf0 + 0x3b, 0xff + 0x1c and 0x53 + 0x9d carry out of the byte.
    for (const Byte b : {Byte{0, 0x2b}, Byte{1, 0xd5}, Byte{15, 0x1b}, Byte{16, 0xae},
                         Byte{48, 0xd8}, Byte{49, 0xbe}, Byte{50, 0x5d}, Byte{99, 0xf0}})
        EXPECT_EQ(std::uint8_t(out[b.at]), b.value) << "byte " << b.at;
}

TEST_F(UnpackingTest, OnlyMusicSpelledExactlyBecomesAWave) {
    for (const char* name : {"Music", "music", "MUSIC", "Music2", "fish0"}) {
        writeFile(dir + name + ".ad", "abc");
        descramble(dir, name);
        // The match is exact and case-sensitive, and descrambledPath must name the file actually
        // written.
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
    // These ids lie on both sides of the known range, plus one negative id; none may leave any
    // file behind.
    for (int id : {0, 155, 10014, -1}) {
        EXPECT_FALSE(packedResource(id)) << id;
        EXPECT_FALSE(unpackResource(id, dir, "none")) << id;
    }
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

// Each way descrambling cannot go on ends the process with the failure
// status and one line on stderr.
TEST_F(UnpackingTest, WhatCannotBeReadOrWrittenEndsTheProcessWithFailure) {
    struct Case {
        const char* what;
        void (*prepare)(const std::string& directory);
        void (*run)(const std::string& directory);
        const char* says;
    };
    const Case cases[] = {
        {"missing packed copy", [](const std::string&) {},
         [](const std::string& directory) { descramble(directory, "absent"); },
         "^cannot open infile\n$"},
        {"output cannot be created",
         [](const std::string& directory) {
             writeFile(directory + "blocked.ad", "abc");
             std::filesystem::create_directory(directory + "blocked.bmp");
         },
         [](const std::string& directory) { descramble(directory, "blocked"); },
         "^ cannot open outfile\n$"},
        // Writes to /dev/full fail: the half-written copy must go, so that the
        // failure is reported instead of a wrong picture being loaded.
        {"packed copy cannot be written",
         [](const std::string& directory) {
             std::filesystem::create_symlink("/dev/full", directory + "fish0.ad");
         },
         [](const std::string& directory) { unpackResource(10000, directory, "fish0"); },
         "^cannot open infile\n$"},
        {"a directory is no packed copy",
         [](const std::string& directory) {
             std::filesystem::create_directory(directory + "dir.ad");
         },
         [](const std::string& directory) { descramble(directory, "dir"); },
         "^cannot open infile\n$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare(dir);
        // EXPECT_EXIT runs the call in a child process and matches its stderr against the anchored
        // pattern; the prepare step runs in this process first.
        EXPECT_EXIT(c.run(dir), ::testing::ExitedWithCode(EXIT_FAILURE), c.says);
    }
}
