// libFuzzer: the profile file's reader and writer. The input is a file's
// bytes, optionally followed by kScriptMark and a script of reads and
// writes (without one, every key of the file is rewritten and one new key
// and section are added). The file is loaded, the script runs, the file is
// saved and read again. Then:
// - every key written reads back the value written last;
// - every other key of the file reads as it did;
// - every line of the file that names no touched key or section is still
//   there, in order, unchanged; the file keeps its byte-order mark;
// - no temporary is left beside the file.
#include "platform/ProfileFile.h"
#include "platform/Utf16Text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kScriptMark[] = "\0\xFFOPS";
constexpr std::size_t kScriptMarkLength = 5;
constexpr char kBlanks[] = " \t\v\f\r";

[[noreturn]] void fault(const std::string& what) {
    std::string shown;
    for (unsigned char c : what) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02X", c);
        shown += escaped;
    }
    std::fprintf(stderr, "profile file fault: %s\n", shown.c_str());
    std::abort();
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// The file's lines as text, decoded the way the profile code does, without
// their carriage returns.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::string text = bytes;
    if (text.rfind("\xFF\xFE", 0) == 0) text = platform::utf8FromUtf16le(text.substr(2)).text;
    else if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // A last line "x\r" gets its "\n" when a line is added after it:
        // carriage returns at the end of a line are all one to a reader.
        while (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::optional<std::string> headerOf(const std::string& line) {
    const std::string t = trimmed(line);
    if (t.empty() || t[0] != '[') return std::nullopt;
    const auto close = t.find(']');
    return trimmed(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

std::optional<std::string> keyOf(const std::string& line) {
    if (headerOf(line)) return std::nullopt;
    const std::string key = trimmed(line.substr(0, line.find('=')));
    if (key.empty()) return std::nullopt;
    return key;
}

struct Names {
    std::vector<std::string> sections;
    std::vector<std::pair<std::string, std::string>> keys;  // (section, key) as spelled
};

Names namesIn(const std::vector<std::string>& lines) {
    Names names;
    std::optional<std::string> section;
    for (const std::string& line : lines) {
        if (auto header = headerOf(line)) {
            section = *header;
            names.sections.push_back(*header);
        } else if (auto key = keyOf(line); key && section) {
            names.keys.emplace_back(*section, *key);
        }
    }
    return names;
}

using Touched = std::map<std::pair<std::string, std::string>, std::string>;  // lowered names

class Run {
public:
    Run(std::string path, std::string original) : path_(std::move(path)), original_(std::move(original)) {
        FILE* out = std::fopen(path_.c_str(), "wb");
        if (!out) fault("cannot write the input file");
        std::fwrite(original_.data(), 1, original_.size(), out);
        std::fclose(out);
        names_ = namesIn(linesOf(original_));
        before_.emplace(path_);
        file_.emplace(path_);
    }

    void write(const std::string& section, const std::string& key, const std::string& value) {
        if (file_->writeString(section, key, value))
            touched_[{lowered(trimmed(section)), lowered(trimmed(key))}] = value;
    }

    void read(const std::string& section, const std::string& key) const { check(*file_, section, key); }

    void saveAndReopen() {
        if (!file_->save()) fault("save failed");
        file_.emplace(path_);
    }

    void finish() {
        saveAndReopen();
        for (const auto& [names, value] : touched_) {
            if (file_->value(names.first, names.second) != value)
                fault("key " + names.first + "/" + names.second + " does not read back");
        }
        for (const auto& [section, key] : names_.keys) check(*file_, section, key);
        checkLinesKept();
        checkNoTemporaries();
    }

    const Names& names() const { return names_; }

private:
    // A key reads as written last, or as it was when it was not written.
    void check(const platform::ProfileFile& file, const std::string& section, const std::string& key) const {
        const auto found = touched_.find({lowered(trimmed(section)), lowered(trimmed(key))});
        const auto expected = found != touched_.end() ? std::optional(found->second) : before_->value(section, key);
        if (file.value(section, key) != expected) fault("key " + section + "/" + key + " changed");
    }

    bool isTouched(const std::string& line) const {
        if (trimmed(line).empty()) return true;
        if (auto header = headerOf(line)) {
            for (const auto& [names, value] : touched_)
                if (names.first == lowered(*header)) return true;
            return false;
        }
        if (auto key = keyOf(line)) {
            for (const auto& [names, value] : touched_)
                if (names.second == lowered(*key)) return true;
        }
        return false;
    }

    // Lines of the old file reappear in order; all that is new or changed
    // names a touched key or section, or is blank.
    void checkLinesKept() const {
        const std::string now = contents();
        if (original_.rfind("\xFF\xFE", 0) == 0 && now.rfind("\xFF\xFE", 0) != 0) fault("UTF-16 mark lost");
        if (original_.rfind("\xEF\xBB\xBF", 0) == 0 && now.rfind("\xEF\xBB\xBF", 0) != 0) fault("UTF-8 mark lost");
        if (original_.rfind("\xFF\xFE", 0) == 0 && original_.size() % 2 &&
            (now.size() % 2 == 0 || now.back() != original_.back()))
            fault("UTF-16 file's odd last byte lost");
        if (original_.empty() && touched_.empty() && !now.empty()) fault("an empty file was written");
        const auto before = linesOf(original_), after = linesOf(now);
        std::size_t next = 0;
        for (const std::string& line : after) {
            if (next < before.size() && line == before[next]) {
                ++next;
            } else if (next < before.size() && isTouched(before[next]) && keyOf(line) &&
                       keyOf(before[next]) && *keyOf(line) == *keyOf(before[next])) {
                ++next;  // a touched key's line, its value replaced
            } else if (!isTouched(line)) {
                fault("line changed or added: " + line);
            }
        }
        for (; next < before.size(); ++next)
            if (!isTouched(before[next])) fault("line lost: " + before[next]);
    }

    std::string contents() const {
        std::string bytes;
        if (FILE* in = std::fopen(path_.c_str(), "rb")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.append(buffer, n);
            std::fclose(in);
        }
        return bytes;
    }

    void checkNoTemporaries() const {
        const std::string dir = path_.substr(0, path_.rfind('/'));
        DIR* listing = ::opendir(dir.c_str());
        int entries = 0;
        while (const dirent* entry = ::readdir(listing))
            if (entry->d_name[0] != '.') ++entries;
        ::closedir(listing);
        if (entries != 1) fault("a temporary was left behind");
    }

    std::string path_;
    std::string original_;
    Names names_;
    std::optional<platform::ProfileFile> before_;
    std::optional<platform::ProfileFile> file_;
    Touched touched_;
};

// A name as a script asks for it: one of the file's (perhaps in another
// case, perhaps with blanks around), one the program uses, or anything.
std::string pickName(FuzzedDataProvider& script, const std::vector<std::string>& fromFile) {
    static const char* const known[] = {"Aquarium Settings", "Fish Number", "Custom Images",
                                        "FOGNONGDU", "Fish0", "FISH13", "ImageList0", "fIsH nUmBeR"};
    switch (script.ConsumeIntegralInRange(0, 3)) {
    case 0:
    case 1:
        if (!fromFile.empty()) {
            std::string name = fromFile[script.ConsumeIntegralInRange<std::size_t>(0, fromFile.size() - 1)];
            for (char& c : name)
                if (script.ConsumeBool() && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
            return script.ConsumeBool() ? " " + name + "\t" : name;
        }
        [[fallthrough]];
    case 2: return known[script.ConsumeIntegralInRange<std::size_t>(0, std::size(known) - 1)];
    default: return script.ConsumeRandomLengthString(24);
    }
}

const std::string& scratchPath() {
    static const std::string path = [] {
        const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string dir = std::string(base) + "/marlune-profile-fuzz.XXXXXX";
        if (!::mkdtemp(dir.data())) fault("no scratch directory");
        static const std::string keep = dir;
        std::atexit([] {
            ::unlink((keep + "/a.ini").c_str());
            ::rmdir(keep.c_str());
        });
        return dir + "/a.ini";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto mark = input.find(std::string(kScriptMark, kScriptMarkLength));
    Run run(scratchPath(), input.substr(0, mark));

    std::vector<std::string> sections = run.names().sections, keys;
    for (const auto& [section, key] : run.names().keys) keys.push_back(key);

    if (mark == std::string::npos) {
        int n = 0;
        for (const auto& [section, key] : run.names().keys) run.write(section, key, "v" + std::to_string(n++));
        run.write("Aquarium Settings", "FOGNONGDU", "25");
        run.write("Fuzz Section", "Added", " spaced \"value\" ");
        run.finish();
        return 0;
    }
    const std::string script = input.substr(mark + kScriptMarkLength);
    FuzzedDataProvider ops(reinterpret_cast<const std::uint8_t*>(script.data()), script.size());
    for (int step = 0; step < 64 && ops.remaining_bytes() > 0; ++step) {
        const int op = ops.ConsumeIntegralInRange(0, 9);
        const std::string section = pickName(ops, sections), key = pickName(ops, keys);
        if (op < 6) run.write(section, key, ops.ConsumeRandomLengthString(48));
        else if (op < 9) run.read(section, key);
        else run.saveAndReopen();
    }
    run.finish();
    return 0;
}
