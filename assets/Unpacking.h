#pragma once

#include <string>

// The program's own artwork ships inside the executable scrambled. Before
// use, a packed resource is written to `directory` + `name` + ".ad" and
// descrambled into `directory` + `name` + ".bmp" (".wav" for "Music"); the
// user of the asset deletes both files right after loading it.

// False when there is no packed resource `id` (then no file is written).
bool unpackResource(int id, const std::string& directory, const std::string& name);

// Turns the packed copy into the descrambled file. When either file cannot
// be opened it says so on stderr ("cannot open infile" / " cannot open
// outfile") and ends the process with a failure status.
void descramble(const std::string& directory, const std::string& name);

// The descrambled file's name: ".wav" when `name` is exactly "Music",
// ".bmp" otherwise.
std::string descrambledPath(const std::string& directory, const std::string& name);
