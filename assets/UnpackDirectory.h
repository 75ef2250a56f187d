#pragma once

#include <string>

// The directory for the short-lived unpacked artwork, with a trailing '/':
// the first of the settings directory, the runtime directory and the
// temporary directory that takes a file now. Empty when none does: the
// artwork is then unpacked in memory (loadBuiltInPictures). Never the
// current directory.
std::string unpackDirectory();

// Removes the unpacked artwork that a run killed during its start-up left
// in any of the directories above: only the names this program unpacks to,
// and only regular files. Call it holding the single-copy lock, so that no
// other copy is unpacking now. Returns how many files went.
int removeLeftoverArtwork();
