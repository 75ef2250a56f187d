#pragma once

#include <string>

// The directory for the short-lived unpacked artwork, with a trailing '/':
// the first of the settings directory, the runtime directory and the
// temporary directory that takes a file now. Empty when none does: the
// artwork is then unpacked in memory (loadBuiltInPictures). Never the
// current directory.
std::string unpackDirectory();
