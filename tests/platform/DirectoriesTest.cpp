/*
 * Checks how the platform layer picks directories from the environment. The private settings
 * directory comes from XDG_CONFIG_HOME or else HOME. The artwork unpack directory is the first
 * writable one among the settings, runtime and temporary directories. The temporary directory
 * comes from TMPDIR or else /tmp. Every test sets variables through ScopedEnv and works inside its
 * own TempDir. The unpack cases run in a child without root powers, because mode bits do not stop
 * root from writing.
 */
#include "assets/UnpackDirectory.h"
#include "platform/Directories.h"
#include "platform/MessageBox.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "WithoutRootPowers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Returns only the permission bits. If stat fails, the zeroed struct gives 0, which fails any mode
// check.
mode_t modeOf(const std::string& path) {
    struct stat st{};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

}  // namespace

TEST(AppDataDirectory, MadePrivateUnderXdgConfigHome) {
    TempDir dir;
    ScopedEnv env;
    env.set("XDG_CONFIG_HOME", dir / "deep/config");
    EXPECT_EQ(platform::appDataDirectory(), dir / "deep/config/marlune/");
    // The directory is created through the missing parents and made private, mode 0700.
    EXPECT_EQ(modeOf(dir / "deep/config/marlune"), 0700u);
}

TEST(AppDataDirectory, FallsBackToHomeConfig) {
    TempDir dir;
    ScopedEnv env;
    env.unset("XDG_CONFIG_HOME");
    env.set("HOME", dir.path());
    EXPECT_EQ(platform::appDataDirectory(), dir / ".config/marlune/");
}

// XDG_CONFIG_HOME that cannot hold the directory is passed over for
// ~/.config, as XDG says for a relative one.
TEST(AppDataDirectory, AnUnusableConfigHomeFallsBackToHome) {
    TempDir dir;
    writeFile(dir / "plainfile", "x");
    ScopedEnv env;
    env.set("HOME", dir / "home");
    // The values are a path under /proc that cannot be created, a plain file, a path under a file,
    // a relative path, and an empty string. All five must give way to HOME/.config.
    for (const std::string& xdg : {std::string("/proc/nope"), dir / "plainfile", dir / "plainfile/config",
                                  std::string("relative/dir"), std::string("")}) {
        SCOPED_TRACE(xdg);
        env.set("XDG_CONFIG_HOME", xdg);
        EXPECT_EQ(platform::appDataDirectory(), dir / "home/.config/marlune/");
    }
}

TEST(AppDataDirectory, NoneWhenNothingUsable) {
    TempDir dir;
    writeFile(dir / "plainfile", "x");
    ScopedEnv env;
    env.set("XDG_CONFIG_HOME", dir / "plainfile/config");  // under a file: cannot be made
    env.unset("HOME");
    EXPECT_EQ(platform::appDataDirectory(), std::nullopt);
    env.set("HOME", dir / "plainfile");
    EXPECT_EQ(platform::appDataDirectory(), std::nullopt);
    // HOME is still the plain file, so nothing is left to fall back on.
    env.set("XDG_CONFIG_HOME", "relative/dir");  // relative values do not count
    EXPECT_EQ(platform::appDataDirectory(), std::nullopt);
}

// The artwork is unpacked into the first of the settings, runtime and
// temporary directories that takes a file; never into the current one.
TEST(UnpackDirectory, TheFirstDirectoryThatTakesAFile) {
    TempDir dir;
    for (const char* sub : {"config", "config/marlune", "runtime", "tmp", "cwd"})
        std::filesystem::create_directory(dir / sub);
    writeFile(dir / "plainfile", "x");
    ScopedEnv env;
    env.set("XDG_CONFIG_HOME", dir / "config");
    env.set("XDG_RUNTIME_DIR", dir / "runtime");
    env.set("TMPDIR", dir / "tmp");
    env.unset("HOME");
    // Mode 0500 lets the directory be entered and listed but not written.
    const auto readOnly = [&](const char* sub) { ::chmod((dir / sub).c_str(), 0500); };
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string expected;
    };
    const Case cases[] = {
        {"all usable", [] {}, dir / "config/marlune/"},
        {"settings read-only", [&] { readOnly("config/marlune"); }, dir / "runtime/"},
        {"no runtime directory", [&] { readOnly("config/marlune"); env.unset("XDG_RUNTIME_DIR"); },
         dir / "tmp/"},
        {"runtime read-only", [&] { readOnly("config/marlune"); readOnly("runtime"); }, dir / "tmp/"},
        {"no settings directory", [&] { env.set("XDG_CONFIG_HOME", dir / "plainfile"); },
         dir / "runtime/"},
        {"nothing writable", [&] { for (auto sub : {"config/marlune", "runtime", "tmp"}) readOnly(sub); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string result = inChildWithoutRootPowers([&] {
            // Working from cwd means any fall back to the current directory would leave a file
            // there, which the final is_empty check catches.
            if (::chdir((dir / "cwd").c_str()) != 0) return std::string("no chdir");
            c.prepare();
            std::vector<std::pair<std::string, std::string>> shown;
            platform::setMessageSink([&](const std::string& t, const std::string&) { shown.emplace_back(t, ""); });
            const std::string found = unpackDirectory();
            // A shown message replaces the result with "told " plus its text. So the expected ""
            // in "nothing writable" means no message was shown and an empty path was returned.
            return shown.empty() ? found : "told " + shown[0].first;
        });
        // Write access is restored after each case so that the next case starts usable and TempDir
        // can remove the tree.
        for (auto sub : {"config/marlune", "runtime", "tmp"}) ::chmod((dir / sub).c_str(), 0700);
        EXPECT_EQ(result, c.expected);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir / "cwd"));
}

// The temporary directory only places files of our own: when TMPDIR is no
// directory, /tmp serves.
TEST(TempDirectory, FollowsTmpdirWhenItIsADirectoryElseTmp) {
    TempDir dir;
    writeFile(dir / "plainfile", "x");
    ScopedEnv env;
    // nullopt unsets TMPDIR. The empty string sets it to an empty value, which is tested as a
    // separate case.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {dir.path(), dir.path() + "/"},
        {dir / "plainfile", "/tmp/"},
        {dir / "missing", "/tmp/"},
        {std::string(""), "/tmp/"},
        {std::nullopt, "/tmp/"},
    };
    for (const auto& [tmpdir, expected] : cases) {
        SCOPED_TRACE(tmpdir.value_or("(unset)"));
        if (tmpdir) env.set("TMPDIR", *tmpdir);
        else env.unset("TMPDIR");
        EXPECT_EQ(platform::tempDirectory(), expected);
    }
}
