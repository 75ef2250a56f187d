/*
 * Keeps an INI file as a list of lines, each holding its own ending, so a write changes only the
 * lines it must and every other line is saved as it was read. The constructor checks whether the
 * path was refused earlier, reads the whole file without waiting, strips a UTF-16LE mark
 * (converting to UTF-8) or a UTF-8 mark, and splits the text into lines. findSection() and
 * findKey() locate a section's span and a key's line within it, for value(), readString() and
 * writeString(). save() joins the lines, restores the encoding and mark, and replaces the file
 * through a temporary file and a rename; it refuses when reading had a problem.
 */
#include "platform/ProfileFile.h"

#include "platform/ProfileTemporaries.h"
#include "platform/ProfileTrouble.h"
#include "platform/Utf16Text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace platform {
namespace {

// No '\n' here: lines are split at it before anything is trimmed.
constexpr char kBlanks[] = " \t\v\f\r";
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kUtf16ByteOrderMark[] = "\xFF\xFE";

std::string trimmed(const std::string& text) {
    // An all-blank text gives the empty string; "  a b \t" gives "a b".
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
}

bool isQuote(char c) { return c == '"' || c == '\''; }

bool quoted(const std::string& text) {
    // Needs two characters, so a lone quote counts as text; "'x'" is quoted, "\"x'" is not.
    return text.size() >= 2 && isQuote(text.front()) && text.front() == text.back();
}

// A value as it is read: trimmed, then one pair of matching quotes removed.
std::string decodedValue(const std::string& raw) {
    std::string value = trimmed(raw);
    // Only one pair comes off: `  "a b"  ` gives `a b`, and `""x""` gives `"x"`.
    if (quoted(value)) value = value.substr(1, value.size() - 2);
    return value;
}

// A value as it is written, quoted where reading it back would otherwise
// lose blanks at its ends or a pair of quotes of its own.
std::string encodedValue(const std::string& value) {
    // " a" is written as "\" a\"" and "'x'" as "\"'x'\"", and each reads back unchanged; "\"x" has
    // one quote only and is written as it is.
    if (value != trimmed(value) || quoted(value)) return '"' + value + '"';
    return value;
}

// ASCII only: a locale's case rules (Turkish dotless i) must not decide
// whether "FISH0" is "Fish0".
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

bool hasLineBreak(const std::string& text) {
    // Built with an explicit length of 3, so the NUL is among the searched characters; a plain
    // literal would end the string at it.
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// The section named by a header line, or nullopt for any other line.
std::optional<std::string> headerName(const std::string& line) {
    const auto first = line.find_first_not_of(kBlanks);
    if (first == std::string::npos || line[first] != '[') return std::nullopt;
    // A header without ']' takes the rest of the line as its name; "[ Foo ] x" names "Foo", and
    // "[]" names the empty section.
    const auto close = line.find(']', first + 1);
    return trimmed(line.substr(first + 1, close == std::string::npos ? std::string::npos
                                                                     : close - first - 1));
}

struct Entry {
    std::string key;
    std::string rawValue;
};

// A "key = value" line, or a name alone (a key with an empty value);
// nullopt for blank lines and lines with nothing before '='.
std::optional<Entry> entryOf(const std::string& line) {
    const auto equals = line.find('=');
    // When there is no '=', npos takes the whole line as the key, so "name" gives key "name" with
    // an empty value; "=x" gives nullopt.
    std::string key = trimmed(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return Entry{std::move(key), equals == std::string::npos ? std::string() : line.substr(equals + 1)};
}

// The whole file into `bytes`. Returns why a file that is there could not
// be read, or empty. Never waits: a pipe or a device in the file's place is
// refused before anything is read from it.
std::string readWhole(const std::string& path, std::string& bytes) {
    // O_NONBLOCK keeps open() from waiting on a FIFO that has no writer. An absent file, or a path
    // through a non-directory, reads as empty with no problem.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? std::string() : std::strerror(errno);
    std::string problem;
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        problem = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        problem = "not a regular file";
    } else {
        char buffer[1 << 14];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // An interrupted read is retried; a read of 0 means the end of the file.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) problem = std::strerror(errno);
            if (n <= 0) break;
            bytes.append(buffer, std::size_t(n));
        }
    }
    ::close(fd);
    // On a problem, whatever was read is thrown away, so the file reads as empty.
    if (!problem.empty()) bytes.clear();
    return problem;
}

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes would loop forever; it is turned into a failure with errno set, so
        // the caller has a reason to report.
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

}  // namespace

ProfileFile::ProfileFile(std::string path) : path_(std::move(path)) {
    if (path_.empty()) return;
    // A file refused earlier in the run is not read again; readProblem_ makes save() refuse it as
    // well.
    readProblem_ = profileFileRefusal(path_);
    if (!readProblem_.empty()) return;
    std::string text;
    readProblem_ = readWhole(path_, text);
    if (!readProblem_.empty()) {
        // The path is refused for the rest of the run, then reported as CannotRead.
        refuseProfileFile(path_, readProblem_);
        reportProfileTrouble({ProfileTrouble::Kind::CannotRead, path_, readProblem_});
        return;
    }

    if (startsWith(text, kUtf16ByteOrderMark)) {
        utf16_ = true;
        // The odd trailing byte that UTF-16 cannot decode is kept, so save() can put it back.
        DecodedUtf16 decoded = utf8FromUtf16le(text.substr(std::strlen(kUtf16ByteOrderMark)));
        text = std::move(decoded.text);
        oddByte_ = std::move(decoded.oddByte);
    } else if (startsWith(text, kByteOrderMark)) {
        byteOrderMark_ = kByteOrderMark;
        text.erase(0, byteOrderMark_.size());
    }
    // The first line alone decides the ending for added lines: "a\r\nb\n" gives "\r\n". firstBreak
    // > 0 guards the index when the text starts with '\n'.
    const auto firstBreak = text.find('\n');
    if (firstBreak != std::string::npos && firstBreak > 0 && text[firstBreak - 1] == '\r')
        eol_ = "\r\n";

    // "a\nb" gives {"a", "\n"} and {"b", ""}; a text ending in '\n' gets no extra empty line,
    // because the loop stops when start reaches the size.
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string::npos) {
            lines_.push_back({text.substr(start), ""});
            break;
        }
        // end > start keeps an empty line from looking at the previous line's last character.
        const bool crlf = end > start && text[end - 1] == '\r';
        lines_.push_back({text.substr(start, end - start - (crlf ? 1 : 0)), crlf ? "\r\n" : "\n"});
        start = end + 1;
    }
}

// The first matching header wins; its span runs to the next header of any name, or to the end.
// Lines "[A]", "x=1", "[B]" give {0, 2} for "a".
std::optional<ProfileFile::SectionSpan> ProfileFile::findSection(const std::string& section) const {
    const std::string wanted = trimmed(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = headerName(lines_[i].text);
        if (!name || !sameName(*name, wanted)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && !headerName(lines_[end].text)) ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileFile::findKey(const SectionSpan& span,
                                                const std::string& key) const {
    const std::string wanted = trimmed(key);
    // Starts after the header, so the header line is never taken for a key.
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        const auto entry = entryOf(lines_[i].text);
        if (entry && sameName(entry->key, wanted)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> ProfileFile::value(const std::string& section,
                                              const std::string& key) const {
    const auto span = findSection(section);
    if (!span) return std::nullopt;
    const auto line = findKey(*span, key);
    if (!line) return std::nullopt;
    // findKey() matched this line through entryOf(), so the dereference has an entry.
    return decodedValue(entryOf(lines_[*line].text)->rawValue);
}

std::string ProfileFile::readString(const std::string& section, const std::string& key,
                                    const std::string& fallback) const {
    return value(section, key).value_or(fallback);
}

bool ProfileFile::writeString(const std::string& section, const std::string& key,
                              const std::string& value) {
    const std::string sectionName = trimmed(section);
    const std::string keyName = trimmed(key);
    // Line breaks are checked on the untrimmed names. ']' would end the header early, '=' would
    // split the key, and a key starting with '[' would read back as a header.
    if (sectionName.empty() || keyName.empty() || hasLineBreak(section) || hasLineBreak(key) ||
        hasLineBreak(value) || sectionName.find(']') != std::string::npos ||
        keyName.find('=') != std::string::npos || keyName.front() == '[')
        return false;

    const std::string entryText = keyName + "=" + encodedValue(value);
    // Both the entry and a possible header are checked before anything changes, so a rejected
    // write leaves lines_ untouched.
    if (utf16_ && !(survivesUtf16(entryText) && survivesUtf16("[" + sectionName + "]")))
        return false;
    auto span = findSection(sectionName);
    if (!span) {
        // The last line gets an ending if it had none, and a blank line is added before the new
        // section unless the last line is already blank.
        if (!lines_.empty()) {
            if (lines_.back().ending.empty()) lines_.back().ending = eol_;
            if (!trimmed(lines_.back().text).empty()) lines_.push_back({"", eol_});
        }
        lines_.push_back({"[" + sectionName + "]", eol_});
        lines_.push_back({entryText, eol_});
        modified_ = true;
        return true;
    }

    if (const auto line = findKey(*span, keyName)) {
        const Entry entry = *entryOf(lines_[*line].text);
        // An equal value changes nothing and leaves modified_ false; a rewrite keeps the key's
        // spelling in the file, so "Fish0" stays "Fish0" when "fish0" is written.
        if (decodedValue(entry.rawValue) == value) return true;
        const std::string text = entry.key + "=" + encodedValue(value);
        if (utf16_ && !survivesUtf16(text)) return false;
        lines_[*line].text = text;
        modified_ = true;
        return true;
    }

    // After the section's last entry, so blank lines before the next section stay there.
    std::size_t at = span->end;
    while (at > span->header + 1 && trimmed(lines_[at - 1].text).empty()) --at;
    if (lines_[at - 1].ending.empty()) lines_[at - 1].ending = eol_;
    lines_.insert(lines_.begin() + std::ptrdiff_t(at), Line{entryText, eol_});
    modified_ = true;
    return true;
}

bool ProfileFile::save() {
    // Nothing changed: true without touching the disk, even when there is no path.
    if (!modified_) return true;
    if (path_.empty() || !readProblem_.empty()) return false;
    std::string contents;
    for (const Line& line : lines_) contents += line.text + line.ending;
    if (utf16_) {
        const auto bytes = utf16leFromUtf8(contents);
        if (!bytes) return false;  // writeString lets nothing in that could get here
        // The mark comes first and the stray byte last, as they were when the file was read.
        contents = kUtf16ByteOrderMark + *bytes + oddByte_;
    } else {
        contents = byteOrderMark_ + contents;
    }

    const std::string target = fileToReplace(path_);
    const auto trouble = [&](const std::string& reason) {
        reportProfileTrouble({ProfileTrouble::Kind::CannotSave, path_, reason});
        return false;
    };
    // Something other than a file put in its place since it was read.
    struct stat old{};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // stat() follows links, so a link to a regular file passes this check.
    if (exists && !S_ISREG(old.st_mode)) return trouble("not a regular file");

    std::string temporary;
    const int fd = createProfileTemporary(target, temporary);
    if (fd < 0) return trouble(std::strerror(errno));
    // An existing file's permission bits carry over to its replacement.
    if (exists) ::fchmod(fd, old.st_mode & 07777);

    // The data reaches the disk before the rename makes it the file.
    bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
    // errno is taken before close() can overwrite the reason for a failed write or fsync.
    int error = errno;
    if (::close(fd) != 0 && ok) ok = false, error = errno;
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) ok = false, error = errno;
    // On any failure the temporary is removed and the old file stays as it was.
    if (!ok) {
        ::unlink(temporary.c_str());
        return trouble(std::strerror(error));
    }
    modified_ = false;
    return true;
}

std::string getProfileString(const std::string& path, const std::string& section,
                             const std::string& key, const std::string& fallback) {
    return ProfileFile(path).readString(section, key, fallback);
}

bool writeProfileString(const std::string& path, const std::string& section,
                        const std::string& key, const std::string& value) {
    return writeProfileStrings(path, section, {{key, value}});
}

bool writeProfileStrings(const std::string& path, const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& keyValues) {
    ProfileFile file(path);
    bool ok = true;
    // writeString() comes before `&& ok`, so every key is tried even after one is rejected; the
    // accepted keys are still saved, and the result is false.
    for (const auto& [key, value] : keyValues) ok = file.writeString(section, key, value) && ok;
    return file.save() && ok;
}

}  // namespace platform
