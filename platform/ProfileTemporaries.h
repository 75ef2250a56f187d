#pragma once

#include <string>

namespace platform {

// A profile file is saved by writing "<file>.XXXXXX" (six letters or
// digits, as mkstemp makes them) beside it and renaming that over the file.

// The file a save replaces: the real file behind a symbolic link, so that a
// linked settings file stays linked.
std::string fileToReplace(const std::string& path);

// Creates the temporary for `target` and returns its descriptor, holding an
// advisory lock on it for as long as it is open; -1 with errno on failure.
// Its name goes into `temporary`.
int createProfileTemporary(const std::string& target, std::string& temporary);

// Removes the temporaries of `path` that a save killed half-way left
// behind: only names of that pattern, in that file's directory, regular
// files of this user, last written at least `minimumAgeSeconds` ago (a
// save writes and renames within moments) and not locked by a save in
// progress. Returns how many went. A caller that knows no other
// copy of the program runs (it holds the single-copy lock) passes an age
// of 0: then the lock alone tells a killed save from a running one.
int removeStaleTemporaries(const std::string& path, int minimumAgeSeconds = 60);

}  // namespace platform
