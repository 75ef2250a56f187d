#pragma once

#include "Subprocess.h"

#include <memory>
#include <string>

// A private X server of the chosen screen size on a free display, stopped
// when the object goes.
class XvfbServer {
public:
    XvfbServer(int width, int height);
    ~XvfbServer();

    const std::string& display() const { return display_; }  // ":N"
    pid_t pid() const { return server_->pid(); }

private:
    std::unique_ptr<Subprocess> server_;
    std::string display_;
};
