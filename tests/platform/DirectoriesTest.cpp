#include "assets/UnpackDirectory.h"
#include "platform/Directories.h"
#include "platform/MessageBox.h"
#include "ScopedEnv.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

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
    EXPECT_EQ(modeOf(dir / "deep/config/marlune"), 0700u);
}

TEST(AppDataDirectory, FallsBackToHomeConfig) {
    TempDir dir;
    ScopedEnv env;
    env.unset("XDG_CONFIG_HOME");
    env.set("HOME", dir.path());
    EXPECT_EQ(platform::appDataDirectory(), dir / ".config/marlune/");
}

TEST(AppDataDirectory, NoneWhenNothingUsable) {
    TempDir dir;
    writeFile(dir / "plainfile", "x");
    ScopedEnv env;
    env.set("XDG_CONFIG_HOME", dir / "plainfile/config");  // under a file: cannot be made
    env.unset("HOME");
    EXPECT_EQ(platform::appDataDirectory(), std::nullopt);
    env.set("XDG_CONFIG_HOME", "relative/dir");  // relative values do not count
    EXPECT_EQ(platform::appDataDirectory(), std::nullopt);
}

TEST(UnpackDirectory, TellsOnceAndFallsBackToCurrentDirectory) {
    TempDir dir;
    writeFile(dir / "plainfile", "x");
    ScopedEnv env;
    env.set("XDG_CONFIG_HOME", dir / "plainfile");
    env.unset("HOME");
    std::vector<std::pair<std::string, std::string>> shown;
    platform::setMessageSink([&](const std::string& t, const std::string& c) {
        shown.emplace_back(t, c);
    });
    EXPECT_EQ(unpackDirectory(), "");
    EXPECT_EQ(unpackDirectory(), "");
    platform::setMessageSink(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Error Find TempPath.");
    EXPECT_EQ(shown[0].second, "ERROR");
}

TEST(TempDirectory, FollowsTmpdirAndFailsWhenItIsNoDirectory) {
    TempDir dir;
    ScopedEnv env;
    env.set("TMPDIR", dir.path());
    EXPECT_EQ(platform::tempDirectory(), dir.path() + "/");
    env.set("TMPDIR", dir / "missing");
    EXPECT_EQ(platform::tempDirectory(), std::nullopt);
    env.unset("TMPDIR");
    EXPECT_EQ(platform::tempDirectory(), "/tmp/");
}
