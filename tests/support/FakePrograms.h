#pragma once

#include "ScopedEnv.h"
#include "TempDir.h"

#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

// Fake programs in a directory of their own; by default the PATH is only
// that directory for as long as the object lives. Each fake runs `extra`
// shell lines, writes its arguments one a line to <name>.args beside it,
// then ends with the status given.
class FakePrograms {
public:
    enum class Path { OnlyFakes, Untouched };
    explicit FakePrograms(Path path = Path::OnlyFakes) {
        if (path == Path::OnlyFakes) env.set("PATH", bin.path());
    }

    void add(const std::string& name, int status, const std::string& extra = "") {
        const std::string path = bin / name;
        writeFile(path, "#!/bin/sh\n" + extra + "\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                            path + ".args\"\nexit " + std::to_string(status) + "\n");
        ::chmod(path.c_str(), 0755);
    }

    // The arguments a fake was run with, once it has written them (2 s at most).
    std::optional<std::string> argumentsOf(const std::string& name) const {
        for (int i = 0; i < 100; ++i) {
            if (fileExists(bin / (name + ".args"))) return readFile(bin / (name + ".args"));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }

    TempDir bin;
    ScopedEnv env;
};
