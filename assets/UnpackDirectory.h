#pragma once

#include <string>

// The directory that holds the settings file and the short-lived unpacked
// artwork, with a trailing '/'. When it cannot be found or made, the user is
// told once and the empty text is returned for good, so names resolve
// against the current directory.
std::string unpackDirectory();
