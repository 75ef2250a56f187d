#pragma once

#include <functional>
#include <string>

namespace platform {

// What kept a profile file from being read or saved. Each kind is told once
// a run for each file, through the handler (by default a line on stderr):
// a dialog that saves on every change must not repeat it.
struct ProfileTrouble {
    enum class Kind {
        CannotRead,  // the file is there but cannot be read: it is never written in this run
        CannotSave,  // a save failed; later saves still try
    };
    Kind kind;
    std::string path;
    std::string reason;  // such as "Permission denied" or "not a regular file"
};
using ProfileTroubleHandler = std::function<void(const ProfileTrouble&)>;
void setProfileTroubleHandler(ProfileTroubleHandler handler);

// For the profile file code: tells `trouble` unless it was told before.
void reportProfileTrouble(const ProfileTrouble& trouble);

// Files found unreadable in this run: they are read as empty and never
// written until the process ends, so that a run on defaults cannot replace
// settings it could not see.
void refuseProfileFile(const std::string& path, const std::string& reason);
// The reason it was refused, or empty.
std::string profileFileRefusal(const std::string& path);

}  // namespace platform
