#pragma once

#include <optional>
#include <string>

namespace platform {

// The directory for the program's settings file and its short-lived
// unpacked files: $XDG_CONFIG_HOME/marlune/, else ~/.config/marlune/,
// created with mode 0700 when missing. Ends with '/'. Empty when neither
// variable leads to a directory that exists or can be made.
std::optional<std::string> appDataDirectory();

// $TMPDIR, else /tmp, when that is an existing directory. Ends with '/'.
std::optional<std::string> tempDirectory();

// $XDG_RUNTIME_DIR when it is an existing directory. Ends with '/'.
std::optional<std::string> runtimeDirectory();

}  // namespace platform
