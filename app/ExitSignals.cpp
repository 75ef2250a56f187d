/*
 * Turns SIGTERM, SIGINT and SIGHUP into a byte in a non-blocking pipe. catchEarly creates the pipe
 * and installs the handlers once. The constructor watches the pipe's read end, drains it and runs
 * the callback. The destructor restores default handling and closes both ends.
 */
#include "app/ExitSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int pipeEnds[2] = {-1, -1};

// Does only one write, and restores errno so the interrupted code keeps its own value.
void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request to end.
    [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

}  // namespace

void ExitSignals::catchEarly() {
    if (pipeEnds[0] >= 0) return;
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("marlune: no pipe for signals");
        pipeEnds[0] = pipeEnds[1] = -1;
        return;
    }
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

ExitSignals::ExitSignals(std::function<void()> onExit) : onExit_(std::move(onExit)) {
    catchEarly();
    if (pipeEnds[0] < 0) return;
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Reads until the non-blocking pipe is empty, so several queued signals cause one
        // callback.
        while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
        }
        if (onExit_) onExit_();
    });
}

ExitSignals::~ExitSignals() {
    for (const int signal : kSignals) std::signal(signal, SIG_DFL);
    delete notifier_;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}
