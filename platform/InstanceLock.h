#pragma once

#include <string>

namespace platform {

// A named lock held for the life of the process: an advisory flock on a file
// of that name in the user's runtime directory (or in the temporary
// directory, with the user id in the name). The kernel drops it when the
// process ends, however it ends, so a crashed copy never blocks the next.
class InstanceLock {
public:
    enum class State {
        Acquired,     // this process holds the lock
        HeldElsewhere,// another process of this user holds it
        Unavailable,  // the lock file could not be opened; nothing is held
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
