#pragma once

#include <optional>
#include <string>

namespace platform {

// Every directory below ends with '/'.

// The directory for the program's settings file: $XDG_CONFIG_HOME/marlune/,
// or ~/.config/marlune/ when XDG_CONFIG_HOME is unset, relative, or cannot
// hold that directory; created with mode 0700 when missing. nullopt when
// neither leads to a directory that exists or can be made.
std::optional<std::string> appDataDirectory();

// The same directory when it exists already, found the same way but never
// made: for a run that only reads the settings.
std::optional<std::string> existingAppDataDirectory();

// The current directory, when it is the user's home ($HOME): the last
// place for the settings file. Any other current directory is no place of
// ours.
std::optional<std::string> currentDirectoryIfHome();

// $TMPDIR when it is an existing directory, else /tmp; nullopt only when
// /tmp is no directory either.
std::optional<std::string> tempDirectory();

// $XDG_RUNTIME_DIR when it is an existing directory.
std::optional<std::string> runtimeDirectory();

// Whether this process can create and write a file in `dir` now (tried
// with a small file of its own, which is removed again).
bool takesFiles(const std::string& dir);

}  // namespace platform
