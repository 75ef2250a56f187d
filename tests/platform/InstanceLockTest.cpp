#include "platform/InstanceLock.h"
#include "Subprocess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        saved_ = old ? old : "";
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    }
    void TearDown() override {
        if (saved_.empty()) ::unsetenv("XDG_RUNTIME_DIR");
        else ::setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
    }
    TempDir runtime_;
    std::string saved_;
};

using State = platform::InstanceLock::State;

}  // namespace

TEST_F(InstanceLockTest, SecondHolderFindsItTakenUntilTheFirstGoes) {
    auto first = std::make_unique<platform::InstanceLock>("MarluneScr");
    EXPECT_EQ(first->state(), State::Acquired);
    EXPECT_EQ(first->path(), runtime_ / "MarluneScr");
    EXPECT_EQ(platform::InstanceLock("MarluneScr").state(), State::HeldElsewhere);
    EXPECT_EQ(platform::InstanceLock("FirstMyProject_Vorn").state(), State::Acquired);
    first.reset();
    EXPECT_EQ(platform::InstanceLock("MarluneScr").state(), State::Acquired);
}

// A program started while we hold the lock (a browser opened from a link)
// must not inherit it and keep it after we end.
TEST_F(InstanceLockTest, ChildProcessesDoNotInheritTheLock) {
    auto lock = std::make_unique<platform::InstanceLock>("MarluneScr");
    ASSERT_EQ(lock->state(), State::Acquired);
    Subprocess::Options options;
    options.argv = {"/bin/sleep", "5"};
    options.env = environmentWith({});
    options.inheritAll = true;
    Subprocess child(options);
    // Until exec the forked child shares our descriptor; wait until it is sleep.
    for (int i = 0; i < 500 && readFile("/proc/" + std::to_string(child.pid()) + "/comm") != "sleep\n"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    lock.reset();
    EXPECT_EQ(platform::InstanceLock("MarluneScr").state(), State::Acquired);
}

TEST_F(InstanceLockTest, NeverFollowsALinkPlantedInItsPlace) {
    TempDir elsewhere;
    const std::string target = elsewhere / "victim";
    ASSERT_EQ(::symlink(target.c_str(), (runtime_ / "MarluneScr").c_str()), 0);
    platform::InstanceLock lock("MarluneScr");
    EXPECT_EQ(lock.state(), State::Unavailable);
    EXPECT_FALSE(fileExists(target));
}

TEST_F(InstanceLockTest, WithoutRuntimeDirectoryUsesTempWithUserId) {
    ::unsetenv("XDG_RUNTIME_DIR");
    TempDir tmp;
    const char* oldTmp = std::getenv("TMPDIR");
    const std::string savedTmp = oldTmp ? oldTmp : "";
    ::setenv("TMPDIR", tmp.path().c_str(), 1);
    platform::InstanceLock lock("MarluneScr");
    EXPECT_EQ(lock.state(), State::Acquired);
    EXPECT_EQ(lock.path(), tmp / ("MarluneScr-" + std::to_string(::getuid()) + ".lock"));
    if (savedTmp.empty()) ::unsetenv("TMPDIR");
    else ::setenv("TMPDIR", savedTmp.c_str(), 1);
}
