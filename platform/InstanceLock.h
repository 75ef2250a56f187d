#pragma once

#include <string>

namespace platform {

// A named lock held for the life of the process: an advisory flock on the
// file /tmp/<name>-<uid>.lock. Its place depends on the user alone, not on
// XDG_RUNTIME_DIR or TMPDIR, which differ between a desktop session, a
// shell and cron: copies started from any of them meet at the same lock.
// (MARLUNE_LOCK_DIR moves it elsewhere, for tests that run many copies
// side by side.) The kernel drops the lock when the process ends, however
// it ends, so a crashed copy never blocks the next.
class InstanceLock {
public:
    enum class State {
        Acquired,     // this process holds the lock
        HeldElsewhere,// another process of this user holds it
        Unavailable,  // no lock file of this user's could be opened; nothing is held
    };

    explicit InstanceLock(const std::string& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }
    const std::string& path() const { return path_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string path_;
};

}  // namespace platform
