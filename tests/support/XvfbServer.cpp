/*
 * Starts Xvfb on a display it picks itself and reads the display number back over a pipe. The
 * destructor asks the server to stop and kills it if it is still there after 5 s.
 */
#include "XvfbServer.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <stdexcept>

XvfbServer::XvfbServer(int width, int height) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    Subprocess::Options options;
    // -displayfd: the server picks a free display and writes its number.
    options.argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                    std::to_string(width) + "x" + std::to_string(height) + "x24",
                    "-nolisten", "tcp", "-noreset"};
    options.env = environmentWith({});
    // This keeps the write end open in the child, past Subprocess closing its other descriptors.
    options.passFd = fds[1];
    server_ = std::make_unique<Subprocess>(options);
    ::close(fds[1]);

    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The parent's write end is closed, so a read ends if Xvfb dies. Digits are read one byte at a
    // time up to the newline, so "99\n" gives ":99". Each wait lasts up to 10 s.
    while (::poll(&p, 1, 10000) > 0) {
        char c;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
    server_->kill(SIGTERM);
    if (!server_->wait(std::chrono::seconds(5))) server_->kill(SIGKILL);
}
