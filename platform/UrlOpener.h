#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace platform {

// How opening an address went. Failures carry the shell's numbering, which
// the link's error texts are keyed by.
struct UrlOpenResult {
    bool opened = false;
    // 2: the opener or the address was not found; 27: the handler for the
    // address is incomplete or broken; 31: nothing is set up to open it.
    int code = 0;
    // xdg-open ended with a status none of those codes describes; `code`
    // then holds that status.
    bool otherStatus = false;
};

// Opens an address in the user's browser: with xdg-open, else the first
// program in $BROWSER, else the desktop's handler for text/html. Programs
// are started with an argument list, never through a shell. The result
// comes on the GUI thread once xdg-open has ended, or as success after
// `patience` while it still runs (without a desktop it waits for the
// browser). Needs a running Qt event loop to report.
void openUrl(const std::string& address, std::function<void(const UrlOpenResult&)> done,
             std::chrono::milliseconds patience = std::chrono::seconds(2));

}  // namespace platform
