/*
 * Keeps one process-wide Record, guarded by its mutex, which drops repeated trouble reports and
 * remembers refused profile files; reports go to the installed handler, else to stderr.
 */
#include "platform/ProfileTrouble.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace platform {
namespace {

struct Record {
    std::mutex mutex;
    ProfileTroubleHandler handler;
    // Keyed by kind and path only, so a second reason for the same pair is never told.
    std::set<std::pair<ProfileTrouble::Kind, std::string>> told;
    std::map<std::string, std::string> refused;
};

Record& record() {
    static Record r;
    return r;
}

}  // namespace

void setProfileTroubleHandler(ProfileTroubleHandler handler) {
    std::lock_guard lock(record().mutex);
    record().handler = std::move(handler);
}

void reportProfileTrouble(const ProfileTrouble& trouble) {
    ProfileTroubleHandler handler;
    {
        std::lock_guard lock(record().mutex);
        if (!record().told.emplace(trouble.kind, trouble.path).second) return;
        // The handler is copied and called after the lock is released, so a handler may call these
        // functions again without deadlocking on the mutex.
        handler = record().handler;
    }
    if (handler) {
        handler(trouble);
        return;
    }
    const char* what = trouble.kind == ProfileTrouble::Kind::CannotRead ? "cannot be read" : "cannot be saved";
    std::fprintf(stderr, "marlune: %s %s: %s\n", trouble.path.c_str(), what, trouble.reason.c_str());
}

void refuseProfileFile(const std::string& path, const std::string& reason) {
    std::lock_guard lock(record().mutex);
    // emplace keeps the first reason when a path is refused twice.
    record().refused.emplace(path, reason);
}

std::string profileFileRefusal(const std::string& path) {
    std::lock_guard lock(record().mutex);
    const auto found = record().refused.find(path);
    return found == record().refused.end() ? std::string() : found->second;
}

}  // namespace platform
