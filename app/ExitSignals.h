#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// SIGTERM (a screensaver daemon ending its hack), SIGINT and SIGHUP end the
// program through the event loop rather than at once: the handler only
// writes a byte to a pipe, and the loop runs `onExit` when it reads it.
// One object per process.
class ExitSignals : public QObject {
public:
    // Catches the signals from now on, before the event loop exists: a
    // signal that comes during the start-up waits in the pipe, and the loop
    // reads it as soon as it runs, once the files in hand are written and
    // the unpacked artwork is gone again.
    static void catchEarly();

    explicit ExitSignals(std::function<void()> onExit);
    ~ExitSignals() override;

private:
    std::function<void()> onExit_;
    QSocketNotifier* notifier_ = nullptr;
};
