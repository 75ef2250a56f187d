#include "TempDir.h"
#include "platform/ProfileFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

using platform::ProfileFile;

namespace {

// A settings file as Windows writes and people edit them: a byte-order
// mark, CRLF, comments, blanks around '=', mixed case, duplicates, quotes.
const std::string kWindowsFile =
    "\xEF\xBB\xBF; written by hand\r\n"
    "[Aquarium Settings]\r\n"
    "FOGNONGDU = 10\r\n"
    "lightqiangdu=  42  \r\n"
    "YINLIANG=1000\r\n"
    "yinliang=2000\r\n"
    "Path=\"C:\\My Pictures\\reef.jpg\"\r\n"
    "Quote='single'\r\n"
    "Odd=\"half\r\n"
    "Sum=a=b\r\n"
    "Empty=\r\n"
    "NoEquals\r\n"
    "\r\n"
    "[Somebody Else]\r\n"
    "; keep me\r\n"
    "Colour=red\r\n"
    "\r\n"
    "[aquarium settings]\r\n"
    "Later=ignored\r\n";

ino_t inodeOf(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

TEST(ProfileFile, ReadsWindowsFilesTheWayWindowsDoes) {
    TempDir dir;
    writeFile(dir / "a.ini", kWindowsFile);
    const ProfileFile file(dir / "a.ini");

    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"Aquarium Settings", "FOGNONGDU", "10"},          // blanks around '='
        {"AQUARIUM SETTINGS", "LightQiangDu", "42"},      // case, trailing blanks
        {"Aquarium Settings", "YINLIANG", "1000"},         // the first duplicate wins
        {"Aquarium Settings", "Path", "C:\\My Pictures\\reef.jpg"},  // quotes removed
        {"Aquarium Settings", "Quote", "single"},
        {"Aquarium Settings", "Odd", "\"half"},            // unmatched quote kept
        {"Aquarium Settings", "Sum", "a=b"},
        {"Aquarium Settings", "Empty", ""},                // present but empty
        {"Aquarium Settings", "NoEquals", std::nullopt},   // not an entry
        {"Aquarium Settings", "Later", std::nullopt},      // the first section wins
        {"Aquarium Settings", "Colour", std::nullopt},     // other sections' keys
        {"Somebody Else", "colour", "red"},
        {"Missing", "FOGNONGDU", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(file.value(c.section, c.key), c.value);
    }
    EXPECT_EQ(file.readString("Missing", "x", "fallback"), "fallback");
    EXPECT_EQ(file.readString("Aquarium Settings", "Empty", "fallback"), "");
}

TEST(ProfileFile, RewriteKeepsEverythingItDoesNotChange) {
    TempDir dir;
    const std::string path = dir / "a.ini";
    writeFile(path, kWindowsFile);
    ProfileFile file(path);
    EXPECT_TRUE(file.writeString("aquarium settings", "fognongdu", "25"));  // in place
    EXPECT_TRUE(file.writeString("Aquarium Settings", "YINLIANG", "7"));    // the first one
    EXPECT_TRUE(file.writeString("Aquarium Settings", "BACKGROUND", "0"));  // new key
    EXPECT_TRUE(file.writeString("Fish Number", "Fish0", "1"));             // new section
    ASSERT_TRUE(file.save());

    EXPECT_EQ(readFile(path),
              "\xEF\xBB\xBF; written by hand\r\n"
              "[Aquarium Settings]\r\n"
              "FOGNONGDU=25\r\n"
              "lightqiangdu=  42  \r\n"
              "YINLIANG=7\r\n"
              "yinliang=2000\r\n"
              "Path=\"C:\\My Pictures\\reef.jpg\"\r\n"
              "Quote='single'\r\n"
              "Odd=\"half\r\n"
              "Sum=a=b\r\n"
              "Empty=\r\n"
              "NoEquals\r\n"
              "BACKGROUND=0\r\n"
              "\r\n"
              "[Somebody Else]\r\n"
              "; keep me\r\n"
              "Colour=red\r\n"
              "\r\n"
              "[aquarium settings]\r\n"
              "Later=ignored\r\n"
              "\r\n"
              "[Fish Number]\r\n"
              "Fish0=1\r\n");
}

TEST(ProfileFile, FirstWriteCreatesTheFileWithUnixLineEnds) {
    TempDir dir;
    const std::string path = dir / "new.ini";
    ASSERT_TRUE(platform::writeProfileStrings(path, "Fish Number", {{"Fish0", "1"}, {"Fish1", "0"}}));
    ASSERT_TRUE(platform::writeProfileString(path, "Other", "Key", "v"));
    EXPECT_EQ(readFile(path), "[Fish Number]\nFish0=1\nFish1=0\n\n[Other]\nKey=v\n");
    EXPECT_EQ(platform::getProfileString(path, "fish number", "FISH1"), "0");
}

TEST(ProfileFile, AWriteThatChangesNothingLeavesTheFileAlone) {
    TempDir dir;
    const std::string path = dir / "a.ini";
    writeFile(path, "[S]\r\nKey = 5\r\nName=\"x\"\r\n");
    const ino_t before = inodeOf(path);
    ASSERT_TRUE(platform::writeProfileStrings(path, "s", {{"KEY", "5"}, {"name", "x"}}));
    EXPECT_EQ(inodeOf(path), before);
    EXPECT_EQ(readFile(path), "[S]\r\nKey = 5\r\nName=\"x\"\r\n");

    // A real change replaces the file by rename, with no sibling left behind.
    ASSERT_TRUE(platform::writeProfileString(path, "S", "Key", "6"));
    EXPECT_NE(inodeOf(path), before);
    EXPECT_EQ(readFile(path), "[S]\r\nKey=6\r\nName=\"x\"\r\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(ProfileFile, ValuesComeBackWholeAndExact) {
    TempDir dir;
    const std::string path = dir / "a.ini";
    const std::string longPath = "/home/someone/Pictures/" + std::string(300, 'p') + " and more/reef.jpg";
    const std::string values[] = {longPath, "  leading and trailing  ", "\"quoted\"", "'x'", "a=b", ""};
    ProfileFile file(path);
    for (std::size_t i = 0; i < std::size(values); ++i)
        ASSERT_TRUE(file.writeString("Custom Images", "ImageList" + std::to_string(i), values[i]));
    ASSERT_TRUE(file.save());

    const ProfileFile again(path);
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(again.value("Custom Images", "ImageList" + std::to_string(i)), values[i]);
}

TEST(ProfileFile, RefusesWhatWouldBreakTheFile) {
    TempDir dir;
    const std::string path = dir / "a.ini";
    writeFile(path, "[S]\nKey=1\n");
    // A line break in a picture path must not plant a section or a key.
    EXPECT_FALSE(platform::writeProfileString(path, "S", "Key", "x\n[Fish Number]\nFish0=14"));
    EXPECT_FALSE(platform::writeProfileString(path, "S", "Key", "x\ry"));
    EXPECT_FALSE(platform::writeProfileString(path, "S", "K=ey", "1"));
    EXPECT_FALSE(platform::writeProfileString(path, "S", "[Key", "1"));
    EXPECT_FALSE(platform::writeProfileString(path, "S]", "Key", "1"));
    EXPECT_FALSE(platform::writeProfileString(path, "", "Key", "1"));
    EXPECT_FALSE(platform::writeProfileString(path, "S", " ", "1"));
    EXPECT_EQ(readFile(path), "[S]\nKey=1\n");
}

TEST(ProfileFile, SaveFailsCleanlyWhereNothingCanBeWritten) {
    TempDir dir;
    ProfileFile file(dir / "missing-directory/a.ini");
    ASSERT_TRUE(file.writeString("S", "Key", "1"));
    EXPECT_FALSE(file.save());
    EXPECT_TRUE(file.modified());
}

TEST(ProfileFile, ALinkedFileStaysLinkedAndKeepsItsMode) {
    TempDir dir;
    const std::string real = dir / "real.ini", link = dir / "link.ini";
    writeFile(real, "[S]\nKey=1");  // no line end at the end
    ::chmod(real.c_str(), 0640);
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);

    ASSERT_TRUE(platform::writeProfileString(link, "S", "Other", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(real), "[S]\nKey=1\nOther=2\n");
    struct stat st{};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}
