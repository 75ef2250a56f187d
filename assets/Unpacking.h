#pragma once

#include <string>

// The program's own artwork ships inside the executable scrambled. Before
// use, a packed resource is written to `directory` + `name` + ".ad" and
// descrambled into `directory` + `name` + ".bmp" (".wav" for "Music"); the
// user of the asset deletes both files right after loading it.

// False when there is no packed resource `id` (then no file is written).
bool unpackResource(int id, const std::string& directory, const std::string& name);

// The same, except that a directory which does not take both files whole
// (read-only, a full disk) ends nothing: it returns false and leaves none
// of the two behind.
bool tryUnpackResource(int id, const std::string& directory, const std::string& name);

// Turns the packed copy into the descrambled file. When either file cannot
// be opened it says so on stderr ("cannot open infile" / " cannot open
// outfile") and ends the process with a failure status.
void descramble(const std::string& directory, const std::string& name);

// The descrambled file's name: ".wav" when `name` is exactly "Music",
// ".bmp" otherwise.
std::string descrambledPath(const std::string& directory, const std::string& name);

// A descrambled resource in an anonymous file in memory, for when no
// directory takes files; gone with the object.
class UnpackedInMemory {
public:
    explicit UnpackedInMemory(int id);
    ~UnpackedInMemory();
    UnpackedInMemory(const UnpackedInMemory&) = delete;
    UnpackedInMemory& operator=(const UnpackedInMemory&) = delete;

    // A path that loaders can open ("/proc/self/fd/N"); empty when there
    // is no resource `id` or no memory file could hold it.
    const std::string& path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
};
