// The installed tree and the Debian package: every file in its place, the
// desktop entry, AppStream data, XScreenSaver description and man page
// accepted by their own checkers, the program stripped, and the package's
// control fields naming what the program needs at run time.

#include "Subprocess.h"
#include "TempDir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Exit status of a child command and everything it printed. The status stays -1 when the child did
// not end within its timeout, so a command that hangs fails every check that expects 0.
struct Result {
    int status = -1;
    std::string output;  // standard output, then standard error
};

// Runs argv with the test environment plus the given overrides, and sends standard output and
// standard error to two files in a fresh temporary directory. It waits up to timeout and returns
// the status with the two outputs joined. Because the streams are joined, a check for empty output
// covers warnings on either stream. The files are read before the directory goes away when run
// returns.
Result run(const std::vector<std::string>& argv, const std::vector<std::string>& overrides = {},
           std::chrono::milliseconds timeout = 60s) {
    TempDir dir;
    Subprocess::Options options;
    options.argv = argv;
    options.env = environmentWith(overrides);
    options.stdoutPath = dir / "out";
    options.stderrPath = dir / "err";
    Subprocess child(options);
    const auto status = child.wait(timeout);
    // An empty optional from wait, which is a child still running at the timeout, becomes -1.
    return {status.value_or(-1), readFile(dir / "out") + readFile(dir / "err")};
}

// Used only in failure messages. Each argument is followed by one space, so {"a", "b"} gives "a b
// ".
std::string joined(const std::vector<std::string>& argv) {
    std::string line;
    for (const auto& arg : argv) line += arg + " ";
    return line;
}

// Installs the build into DESTDIR=root with the prefix /usr. It installs the
// one component every file belongs to, so that the manifest it writes is not
// the build's install_manifest.txt, which a real install leaves for removal.
void installInto(const std::string& root, bool strip) {
    std::vector<std::string> argv{CMAKE_COMMAND, "--install",   MARLUNE_BUILD_DIR, "--prefix",
                                  "/usr",        "--component", "Unspecified"};
    // Stripping is optional so that one test can compare a stripped install with an unstripped
    // install of the same build.
    if (strip) argv.push_back("--strip");
    // DESTDIR is passed through the environment and not argv. With the prefix /usr, files land
    // under root/usr/.
    const Result r = run(argv, {"DESTDIR=" + root});
    // A fatal assertion in a void helper only returns from the helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test itself.
    ASSERT_EQ(r.status, 0) << joined(argv) << "\n" << r.output;
}

// One value from an XML file, as xmllint's XPath gives it.
std::string xpath(const std::string& file, const std::string& expression) {
    const Result r = run({"xmllint", "--xpath", expression, file});
    EXPECT_EQ(r.status, 0) << expression << ": " << r.output;
    // Trailing newlines are cut. If the output is only newlines, find_last_not_of gives npos, npos
    // + 1 wraps to 0, and the result is empty.
    return r.output.substr(0, r.output.find_last_not_of('\n') + 1);
}

bool hasSymbolTable(const std::string& elf) {
    const Result r = run({"readelf", "--section-headers", "--wide", elf});
    EXPECT_EQ(r.status, 0) << r.output;
    // A stripped ELF file keeps .dynsym but loses .symtab. The spaces around the name keep a
    // longer section name that merely contains ".symtab" from counting.
    return r.output.find(" .symtab ") != std::string::npos;
}

// The [run] section of scripts/packages.txt.
std::vector<std::string> runTimePackages() {
    // If the file cannot be opened, the first getline fails and the list comes back empty. The
    // package test's minimum size check catches that.
    std::ifstream in(std::string(MARLUNE_SOURCE_DIR) + "/scripts/packages.txt");
    std::vector<std::string> packages;
    std::string line, section;
    while (std::getline(in, line)) {
        // The empty test comes first, so line[0] here and front() and back() below never touch an
        // empty string.
        if (line.empty() || line[0] == '#') continue;
        // A line such as "[run]" sets section to "run". Other lines are taken whole, so any
        // trailing spaces would stay part of the package name.
        if (line.front() == '[' && line.back() == ']') section = line.substr(1, line.size() - 2);
        else if (section == "run") packages.push_back(line);
    }
    return packages;
}

// The hicolor sizes that must each hold a square icon.
const int themeSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Each test gets its own fresh, stripped install in a temporary root, which is removed with the
// fixture.
class InstalledTree : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(installInto(root.path(), true)); }
    // Maps an install-relative path such as "bin/marlune" to root/usr/bin/marlune.
    std::string at(const std::string& path) const { return root.path() + "/usr/" + path; }

    TempDir root;
};

TEST_F(InstalledTree, HoldsEveryFile) {
    const char* files[] = {
        "bin/marlune",
        "share/applications/marlune.desktop",
        "share/metainfo/org.marlune.marlune.metainfo.xml",
        "share/man/man6/marlune.6",
        "share/doc/marlune/LICENSE",
        "share/marlune/help/index.html",
        "share/xscreensaver/config/marlune.xml",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        // symlink_status is used so that a symbolic link to a file does not pass as a regular
        // file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at(file))));
        // More than 100 bytes rules out empty or stub files.
        EXPECT_GT(fs::file_size(at(file)), 100u);
    }
    EXPECT_EQ(::access(at("bin/marlune").c_str(), X_OK), 0);
    EXPECT_NE(
        readFile(at("share/doc/marlune/LICENSE")).find("Copyright (c) 2026 Marlune developers"),
        std::string::npos);
}

TEST_F(InstalledTree, TheProgramIsStrippedByStripAndNotOtherwise) {
    // The fixture's tree was installed with --strip. The second install, without it, must keep the
    // symbol table, which shows the stripping comes from the flag alone.
    EXPECT_FALSE(hasSymbolTable(at("bin/marlune")));
    TempDir plain;
    ASSERT_NO_FATAL_FAILURE(installInto(plain.path(), false));
    EXPECT_TRUE(hasSymbolTable(plain / "usr/bin/marlune"));
}

// XScreenSaver starts its hacks by name from its own folder.
TEST_F(InstalledTree, TheHackDirectoryReachesTheProgramByARelativeLink) {
    const std::string hack = at("libexec/xscreensaver/marlune");
    ASSERT_TRUE(fs::is_symlink(hack));
    // Comparing the link text exactly rejects an absolute link, even one that resolves. A relative
    // link still works under DESTDIR and after packaging.
    EXPECT_EQ(fs::read_symlink(hack), "../../bin/marlune");
    // The link must also resolve to the installed program itself.
    EXPECT_EQ(fs::canonical(hack), fs::canonical(at("bin/marlune")));
}

TEST_F(InstalledTree, IconAtEachThemeSize) {
    for (int size : themeSizes) {
        const std::string file = at("share/icons/hicolor/" + std::to_string(size) + "x" +
                                    std::to_string(size) + "/apps/marlune.png");
        SCOPED_TRACE(file);
        QImage icon;
        ASSERT_TRUE(icon.load(QString::fromStdString(file), "PNG"));
        EXPECT_EQ(icon.size(), QSize(size, size));
        ASSERT_TRUE(icon.hasAlphaChannel());
        // A rounded tile: clear corners, opaque middle.
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(size - 1, size - 1)), 0);
        // At size 16 the centre pixel is (8, 8), so the check falls inside even the smallest tile.
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }
}

TEST_F(InstalledTree, DesktopEntryIsValidAndNamesTheInstalledProgramAndIcon) {
    const std::string entry = at("share/applications/marlune.desktop");
    const Result r = run({"desktop-file-validate", entry});
    EXPECT_EQ(r.status, 0) << r.output;
    // desktop-file-validate can print warnings and hints and still exit 0, so the output must also
    // be empty.
    EXPECT_EQ(r.output, "") << "warnings or hints";

    const std::string text = readFile(entry);
    std::smatch m;
    // The key must start a line. The capture stops at the first space, so the program name is
    // checked without any field codes that follow it.
    ASSERT_TRUE(std::regex_search(text, m, std::regex("\nExec=([^ \n]+)")));
    EXPECT_TRUE(fs::exists(at("bin/" + m[1].str())));
    ASSERT_TRUE(std::regex_search(text, m, std::regex("\nIcon=([^\n]+)")));
    // The named icon must exist at least at 48x48.
    EXPECT_TRUE(fs::exists(at("share/icons/hicolor/48x48/apps/" + m[1].str() + ".png")));
}

TEST_F(InstalledTree, MetainfoIsValidAndLaunchesTheDesktopEntry) {
    const std::string metainfo = at("share/metainfo/org.marlune.marlune.metainfo.xml");
    // --no-net keeps validation offline. --pedantic makes it also report pedantic-level findings.
    const Result r = run({"appstreamcli", "validate", "--no-net", "--pedantic", metainfo});
    EXPECT_EQ(r.status, 0) << r.output;
    // Any output containing "P:", the pedantic-level tag, fails the test. Other output is shown
    // only on failure.
    EXPECT_EQ(r.output.find("P:"), std::string::npos) << r.output;

    EXPECT_EQ(xpath(metainfo, "string(/component/launchable)"), "marlune.desktop");
    // For example, the id "org.marlune.marlune" plus ".metainfo.xml" must equal the installed file
    // name.
    EXPECT_EQ(xpath(metainfo, "string(/component/id)") + ".metainfo.xml",
              fs::path(metainfo).filename().string());
}

TEST_F(InstalledTree, XscreensaverDescriptionRunsTheHackOnTheRootWithAFrameRateSwitch) {
    const std::string xml = at("share/xscreensaver/config/marlune.xml");
    const Result wellFormed = run({"xmllint", "--noout", xml});
    // Well-formedness is checked first, so a broken file fails once here and not once per XPath
    // case.
    ASSERT_EQ(wellFormed.status, 0) << wellFormed.output;

    // The screensaver's name is the hack's file name in the hack directory.
    const struct {
        const char* xpath;
        const char* expected;
    } cases[] = {
        {"string(/screensaver/@name)", "marlune"},
        {"string(/screensaver/@_label)", "Marlune"},
        {"string(/screensaver/command/@arg)", "--root"},
        {"string(/screensaver/boolean[@id='showfps']/@arg-set)", "--fps"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xpath);
        EXPECT_EQ(xpath(xml, c.xpath), c.expected);
    }
    // The description must run to more than 100 characters.
    EXPECT_GT(xpath(xml, "string(/screensaver/_description)").size(), 100u);
    EXPECT_TRUE(fs::exists(at("libexec/xscreensaver/marlune")));
}

TEST_F(InstalledTree, ManPageFormatsCleanlyAndDocumentsEveryOption) {
    const std::string page = at("share/man/man6/marlune.6");
    // -ww turns on all warnings and -z discards the formatted output, so anything printed is a
    // warning.
    const Result warnings = run({"groff", "-man", "-ww", "-z", page});
    EXPECT_EQ(warnings.status, 0);
    EXPECT_EQ(warnings.output, "");

    // Wide lines and no hyphenation, so that no option is broken up.
    const Result text = run({"groff", "-man", "-Tascii", "-P-cbou", "-rLL=200n", "-rHY=0", page});
    ASSERT_EQ(text.status, 0) << text.output;
    EXPECT_NE(text.output.find("MARLUNE(6)"), std::string::npos);
    for (const char* option : {"--help", "--version", "--fps", "--window", "--root",
                               "--window-id ID", "-root, -window-id ID", "XSCREENSAVER_WINDOW"}) {
        // The entry's tag, alone on its line or followed by its text.
        const std::string tag = std::string("\n       ") + option;
        // A trailing newline means the tag stands alone with its text below it. A trailing space
        // means the text follows on the same line.
        EXPECT_TRUE(text.output.find(tag + "\n") != std::string::npos ||
                    text.output.find(tag + " ") != std::string::npos)
            << option << " has no entry of its own";
    }
}

// The Debian package, built by CPack from this build.
TEST(DebianPackage, ControlFieldsAndContents) {
    TempDir dir;
    const std::vector<std::string> cpack{CPACK_COMMAND,
                                         "-G",
                                         "DEB",
                                         "--config",
                                         std::string(MARLUNE_BUILD_DIR) + "/CPackConfig.cmake",
                                         "-B",
                                         dir / "out"};
    // Building the package can take far longer than the default 60 seconds.
    const Result built = run(cpack, {}, 300s);
    ASSERT_EQ(built.status, 0) << built.output;
    const Result arch = run({"dpkg", "--print-architecture"});
    // The first line of dpkg's output, for example "amd64".
    std::string architecture = arch.output.substr(0, arch.output.find('\n'));
    // "out/marlune_" MARLUNE_VERSION "_" are joined as literals at compile time, then the
    // architecture and ".deb" are appended.
    const std::string deb = dir / ("out/marlune_" MARLUNE_VERSION "_" + architecture + ".deb");
    ASSERT_TRUE(fs::exists(deb)) << built.output;

    const auto field = [&](const char* name) {
        const Result r = run({"dpkg-deb", "--field", deb, name});
        EXPECT_EQ(r.status, 0) << r.output;
        // Trailing newlines are trimmed, as in xpath.
        return r.output.substr(0, r.output.find_last_not_of('\n') + 1);
    };
    EXPECT_EQ(field("Package"), "marlune");
    EXPECT_EQ(field("Version"), MARLUNE_VERSION);
    EXPECT_EQ(field("Architecture"), architecture);
    EXPECT_NE(field("Description").find("3D aquarium"), std::string::npos);

    // The libraries it links, found by dpkg-shlibdeps, and what it loads
    // without linking.
    const std::string depends = ", " + field("Depends") + ",";
    std::vector<std::string> needed{"libc6",          "libqt6core6",       "libqt6gui6",
                                    "libqt6widgets6", "libqt6multimedia6", "libopengl0",
                                    "libglu1-mesa",   "libsoil1"};
    const auto runTime = runTimePackages();
    // This guards against an unreadable or empty packages.txt silently adding nothing to the list.
    ASSERT_GE(runTime.size(), 5u);
    needed.insert(needed.end(), runTime.begin(), runTime.end());
    for (const auto& package : needed) {
        EXPECT_TRUE(std::regex_search(depends, std::regex(", " + package + "[ ,]")))
            << package << " missing from Depends: " << depends;
    }

    const Result contents = run({"dpkg-deb", "--contents", deb});
    ASSERT_EQ(contents.status, 0) << contents.output;
    // Each entry has a leading space and a trailing newline, so it must be the whole path at the
    // end of a listed line. The link's line also shows its target after "->".
    for (const std::string entry :
         {" ./usr/bin/marlune\n", " ./usr/libexec/xscreensaver/marlune -> ../../bin/marlune\n",
          " ./usr/share/applications/marlune.desktop\n",
          " ./usr/share/metainfo/org.marlune.marlune.metainfo.xml\n",
          " ./usr/share/icons/hicolor/256x256/apps/marlune.png\n",
          " ./usr/share/icons/hicolor/16x16/apps/marlune.png\n",
          " ./usr/share/man/man6/marlune.6\n", " ./usr/share/xscreensaver/config/marlune.xml\n",
          " ./usr/share/doc/marlune/LICENSE\n", " ./usr/share/marlune/help/index.html\n"}) {
        EXPECT_NE(contents.output.find(entry), std::string::npos) << entry;
    }

    const Result unpacked = run({"dpkg-deb", "--extract", deb, dir / "root"});
    ASSERT_EQ(unpacked.status, 0) << unpacked.output;
    // The program inside the package must be stripped too, not just the one in the install tree.
    EXPECT_FALSE(hasSymbolTable(dir / "root/usr/bin/marlune"));
}

}  // namespace
