#include "platform/InstanceLock.h"
#include "ScopedEnv.h"
#include "Subprocess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

using State = platform::InstanceLock::State;

// Locks in a directory of the test's own (MARLUNE_LOCK_DIR), so that tests
// and a copy of the program the developer runs do not meet.
class InstanceLockTest : public ::testing::Test {
protected:
    InstanceLockTest() { env.set("MARLUNE_LOCK_DIR", locks.path()); }
    TempDir locks;
    ScopedEnv env;
};

std::string userLock(const std::string& name) {
    return "/tmp/" + name + "-" + std::to_string(::getuid()) + ".lock";
}

}  // namespace

TEST_F(InstanceLockTest, SecondHolderFindsItTakenUntilTheFirstGoes) {
    auto first = std::make_unique<platform::InstanceLock>("MarluneScr");
    EXPECT_EQ(first->state(), State::Acquired);
    EXPECT_EQ(first->path(), locks / ("MarluneScr-" + std::to_string(::getuid()) + ".lock"));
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

// The lock's place is shared by every user: a link or a file of someone
// else's in it is refused, and nothing is held.
TEST_F(InstanceLockTest, RefusesALinkOrAFileNotOurOwn) {
    const std::string path = locks / ("MarluneScr-" + std::to_string(::getuid()) + ".lock");
    TempDir elsewhere;
    const std::string target = elsewhere / "victim";
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    EXPECT_EQ(platform::InstanceLock("MarluneScr").state(), State::Unavailable);
    EXPECT_FALSE(fileExists(target));

    if (::geteuid() != 0) return;  // only root can hand a file to someone else
    ::unlink(path.c_str());
    writeFile(path, "");
    ::chmod(path.c_str(), 0666);
    ASSERT_EQ(::chown(path.c_str(), ::getuid() + 1, ::getgid()), 0);
    EXPECT_EQ(platform::InstanceLock("MarluneScr").state(), State::Unavailable);
}

// One copy started from a desktop session (XDG_RUNTIME_DIR set) and one
// from a plain shell or cron (unset, another TMPDIR) must meet at one lock.
TEST(InstanceLock, ThePlaceDependsOnTheUserAlone) {
    const std::string name = "MarluneLockTest" + std::to_string(::getpid());
    TempDir runtime, tmp;
    ScopedEnv env;
    env.unset("MARLUNE_LOCK_DIR");
    env.set("XDG_RUNTIME_DIR", runtime.path());
    env.set("TMPDIR", tmp.path());
    platform::InstanceLock first(name);
    EXPECT_EQ(first.state(), State::Acquired);
    EXPECT_EQ(first.path(), userLock(name));

    env.unset("XDG_RUNTIME_DIR");
    env.unset("TMPDIR");
    platform::InstanceLock second(name);
    EXPECT_EQ(second.state(), State::HeldElsewhere);
    ::unlink(userLock(name).c_str());
}
