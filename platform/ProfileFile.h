#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// An INI file read and written the way Windows' private-profile calls do,
// so that files written there keep working here:
// - sections and keys match regardless of (ASCII) case;
// - blanks around names and values are trimmed, and one pair of matching
//   quotes around a value is removed;
// - of duplicate sections or keys, the first one counts;
// - a name alone on a line, without '=', is that key with an empty value;
// - names are compared in ASCII, whatever the locale;
// - lines it does not change (comments, unknown keys and sections, a UTF-8
//   byte-order mark) stay exactly as they were;
// - CRLF and LF files are both read, and keep their own line ending;
// - UTF-16LE files with a byte-order mark are read, and written back so.
//
// Changes collect in memory; save() rewrites the file once, atomically,
// and only when something changed.
//
// A file that is there but cannot be read (no permission, not a regular
// file such as a pipe, which is never waited for) reads as empty and is not
// written for the rest of the run: see ProfileTrouble.h.
class ProfileFile {
public:
    // Reads the file. A missing file reads as empty; so does an empty path,
    // which names no file at all: nothing is ever saved to it.
    explicit ProfileFile(std::string path);

    const std::string& path() const { return path_; }

    // Why the file could not be read, or empty.
    const std::string& readProblem() const { return readProblem_; }

    // The value of `key` in `section`, or nullopt when there is no such key.
    std::optional<std::string> value(const std::string& section, const std::string& key) const;

    // The value, or `fallback` when the key is missing. (A key that is present
    // with an empty value gives the empty text.)
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& fallback = {}) const;

    // Sets a value in memory: the first matching key is rewritten in place, a
    // new key goes after the last entry of its section, and a new section at
    // the end of the file. Returns false, changing nothing, for names or
    // values that cannot round-trip through the file (line breaks, a key
    // with '=', a section with ']', an empty key or section, in a UTF-16
    // file text that is not UTF-8).
    bool writeString(const std::string& section, const std::string& key, const std::string& value);

    // True when writeString() changed what the file would hold.
    bool modified() const { return modified_; }

    // Writes the whole file under a sibling name and renames it over the
    // old one, so a crash never leaves half a file. Does nothing when there
    // is nothing new. Returns false when the file could not be written or
    // must not be (an unreadable file, no path).
    bool save();

private:
    struct Line {
        std::string text;    // without its line ending
        std::string ending;  // "\r\n", "\n", or "" for a last line without one
    };
    // Where a section's lines are: [header, end), end exclusive.
    struct SectionSpan {
        std::size_t header;
        std::size_t end;
    };

    std::optional<SectionSpan> findSection(const std::string& section) const;
    std::optional<std::size_t> findKey(const SectionSpan& span, const std::string& key) const;

    std::string path_;
    std::string readProblem_;
    bool utf16_ = false;      // UTF-16LE with a byte-order mark; lines_ hold UTF-8
    std::string byteOrderMark_;  // of a UTF-8 file
    std::string oddByte_;     // a UTF-16 file's stray last byte
    std::string eol_ = "\n";  // the file's own; new files get LF
    std::vector<Line> lines_;
    bool modified_ = false;
};

// One-shot helpers in the manner of the Windows calls.
std::string getProfileString(const std::string& path, const std::string& section,
                             const std::string& key, const std::string& fallback = {});
bool writeProfileString(const std::string& path, const std::string& section,
                        const std::string& key, const std::string& value);
// Several keys of one section in one rewrite (none when nothing changes).
bool writeProfileStrings(const std::string& path, const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& keyValues);

}  // namespace platform
