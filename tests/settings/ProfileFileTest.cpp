#include "ScopedEnv.h"
#include "TempDir.h"
#include "WithoutRootPowers.h"
#include "platform/ProfileFile.h"
#include "platform/ProfileTemporaries.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <optional>
#include <set>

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
        {"Aquarium Settings", "NoEquals", ""},             // a bare name: empty value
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

TEST(ProfileFile, ANameWithoutEqualsIsAKeyWithAnEmptyValue) {
    TempDir dir;
    const std::string path = dir / "a.ini";
    writeFile(path, "[S]\r\n  Bare  \r\nOther=1\r\n");
    EXPECT_EQ(platform::getProfileString(path, "S", "bare", "fallback"), "");
    ASSERT_TRUE(platform::writeProfileString(path, "S", "BARE", ""));  // already so
    EXPECT_EQ(readFile(path), "[S]\r\n  Bare  \r\nOther=1\r\n");
    ASSERT_TRUE(platform::writeProfileString(path, "S", "BARE", "5"));
    EXPECT_EQ(readFile(path), "[S]\r\nBare=5\r\nOther=1\r\n");
}

namespace {

std::string utf16le(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    return bytes;
}

}  // namespace

// Windows editors save UTF-16 with a byte-order mark: such a file is read,
// and written back in UTF-16 with its own line ends.
TEST(ProfileFile, Utf16FilesAreReadAndWrittenInUtf16) {
    TempDir dir;
    const std::string path = dir / "a.ini";
    writeFile(path, utf16le(u"[Aquarium Settings]\r\nFOGNONGDU=10\r\n"
                            u"[Custom Images]\r\nImageList0=C:\\Bilder\\\u0141\u00F3d\u017A.jpg\r\n"));
    ProfileFile file(path);
    EXPECT_EQ(file.value("Aquarium Settings", "FOGNONGDU"), "10");
    EXPECT_EQ(file.value("Custom Images", "ImageList0"), "C:\\Bilder\\\u0141\u00F3d\u017A.jpg");

    EXPECT_TRUE(file.writeString("Aquarium Settings", "FOGNONGDU", "25"));
    EXPECT_TRUE(file.writeString("Custom Images", "ImageList1", "/home/\u00E5se/\U0001F41F.png"));
    EXPECT_TRUE(file.writeString("Fish Number", "Fish0", "1"));
    ASSERT_TRUE(file.save());
    EXPECT_EQ(readFile(path),
              utf16le(u"[Aquarium Settings]\r\nFOGNONGDU=25\r\n"
                      u"[Custom Images]\r\nImageList0=C:\\Bilder\\\u0141\u00F3d\u017A.jpg\r\n"
                      u"ImageList1=/home/\u00E5se/\U0001F41F.png\r\n\r\n[Fish Number]\r\nFish0=1\r\n"));
    EXPECT_EQ(platform::getProfileString(path, "Custom Images", "ImageList1"), "/home/\u00E5se/\U0001F41F.png");
}

// What is not valid UTF-16 (a lone surrogate, an odd last byte) stays as it
// was, byte for byte, when other lines change.
TEST(ProfileFile, BrokenUtf16OutsideTheChangedLinesStaysAsItWas) {
    TempDir dir;
    const std::string path = dir / "a.ini";
    std::u16string text = u"[S]\nKey=1\nOdd=";
    text += char16_t(0xD83D);  // a high surrogate with no low one
    text += u"\n";
    writeFile(path, utf16le(text) + "\x41");
    ASSERT_TRUE(platform::writeProfileString(path, "S", "Key", "2"));
    text.replace(text.find(u"Key=1"), 5, u"Key=2");
    EXPECT_EQ(readFile(path), utf16le(text) + "\x41");
}

TEST(ProfileFile, NamesMatchInAsciiUnderATurkishLocale) {
    // Qt sets the program's locale from the environment. Turkish lowers
    // 'I' to a dotless i, so a locale-aware comparison misses "FISH0".
    TempDir locales;
    const std::string make = "localedef -i tr_TR -f UTF-8 '" + (locales / "tr_TR.UTF-8") + "' 2>/dev/null";
    if (std::system(make.c_str()) != 0)
        GTEST_SKIP() << "localedef cannot build tr_TR.UTF-8 (Debian package locales)";
    ScopedEnv env;
    env.set("LOCPATH", locales.path());
    env.set("LC_ALL", "tr_TR.UTF-8");
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr);

    TempDir dir;
    const std::string path = dir / "a.ini";
    writeFile(path, "[Fish Number]\nFish0=3\n");
    const std::optional<std::string> upper = platform::getProfileString(path, "FISH NUMBER", "FISH0", "none");
    const bool written = platform::writeProfileString(path, "fIsH nUmBeR", "FISH1", "2");
    std::setlocale(LC_ALL, "C");

    EXPECT_EQ(upper, "3");
    EXPECT_TRUE(written);
    EXPECT_EQ(readFile(path), "[Fish Number]\nFish0=3\nFISH1=2\n");
    // Letters beyond ASCII are never folded: a dotless i is no i.
    EXPECT_EQ(platform::getProfileString(path, "Fish Number", "F\u0131sh0", "none"), "none");
}

// Opening a pipe for reading waits for a writer: a pipe in the settings
// file's place would hang the start for ever, and a save would replace it.
TEST(ProfileFile, APipeIsNeitherWaitedForNorWritten) {
    TempDir dir;
    const std::string path = dir / "a.ini";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    const std::string result = inChild([&] {
        ProfileFile file(path);
        const bool present = file.value("S", "Key").has_value();
        file.writeString("S", "Key", "1");
        const bool saved = file.save();
        const bool again = platform::writeProfileString(path, "S", "Key", "1");
        return std::string(present ? "present" : "absent") + (saved ? " saved" : " not saved") +
               (again ? " saved" : " not saved");
    });
    EXPECT_EQ(result, "absent not saved not saved");
    struct stat st{};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    char byte;
    EXPECT_LE(::read(reader, &byte, 1), 0);  // nothing was written into it
    ::close(reader);
}

// A file that is there but cannot be read must not be replaced by what a
// run without it would write, not even once it can be read again.
TEST(ProfileFile, AFileThatCannotBeReadIsNeverWritten) {
    TempDir dir;
    const std::string path = dir / "a.ini";
    const std::string contents = "[Fish Number]\nFish0=7\n";
    writeFile(path, contents);
    ::chmod(path.c_str(), 0);

    const std::string result = inChildWithoutRootPowers([&] {
        ProfileFile file(path);
        std::string seen = file.value("Fish Number", "Fish0").value_or("none");
        file.writeString("Fish Number", "Fish0", "1");
        seen += file.save() ? " saved" : " not saved";
        ::chmod(path.c_str(), 0600);  // readable again, later in the same run
        seen += platform::writeProfileString(path, "Fish Number", "Fish1", "1") ? " saved" : " not saved";
        return seen;
    });
    EXPECT_EQ(result, "none not saved not saved");
    EXPECT_EQ(readFile(path), contents);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()), 1);
}

// Only what a killed save of this very file left: a save in progress holds
// a lock on its temporary, and anything else is somebody else's.
TEST(ProfileTemporaries, OnlyAbandonedTemporariesOfTheFileGo) {
    TempDir dir;
    const std::string path = dir / "a.ini";
    writeFile(path, "[S]\nKey=1\n");
    const auto aged = [](const std::string& p) {
        const timeval twoMinutesAgo[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
        ::lutimes(p.c_str(), twoMinutesAgo);
    };
    for (const char* name : {"a.ini.Abc123", "a.ini.Held12", "a.ini.young1", "a.ini.abc12", "b.ini.Abc123"})
        writeFile(dir / name, "x");
    std::filesystem::create_directory(dir / "a.ini.Dir123");
    std::filesystem::create_symlink(path, dir / "a.ini.Lnk123");
    for (const char* name : {"a.ini.Abc123", "a.ini.Held12", "a.ini.abc12", "b.ini.Abc123", "a.ini.Dir123",
                             "a.ini.Lnk123"})
        aged(dir / name);
    const int held = ::open((dir / "a.ini.Held12").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_EQ(platform::removeStaleTemporaries(path), 1);
    ::close(held);
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"a.ini", "a.ini.Held12", "a.ini.young1", "a.ini.abc12",
                                           "b.ini.Abc123", "a.ini.Dir123", "a.ini.Lnk123"}));
}
