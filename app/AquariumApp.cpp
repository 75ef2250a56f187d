#include "app/AquariumApp.h"

#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "app/ExitSignals.h"
#include "app/SaverHost.h"
#include "assets/UnpackDirectory.h"
#include "platform/InstanceLock.h"
#include "platform/ProfileTemporaries.h"
#include "resources/AppIcon.h"
#include "resources/ProgramName.h"
#include "settings/SettingsFile.h"

#include <QApplication>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#ifndef MARLUNE_VERSION
#error "MARLUNE_VERSION must give the program's version"
#endif

namespace {

// Each start its own fish and food: the C library's generator, which the
// aquarium draws from, seeded from the clock and the process (a start in
// the same second is another process). MARLUNE_RANDOM_SEED=N fixes the
// sequence, for tests.
void seedRandomNumbers() {
    if (const char* fixed = std::getenv("MARLUNE_RANDOM_SEED"); fixed && *fixed) {
        std::srand(unsigned(std::strtoul(fixed, nullptr, 10)));
        return;
    }
    std::srand(unsigned(std::time(nullptr)) ^ (unsigned(::getpid()) << 16));
}

// Answers --help, --version and a wrong option; nullopt when the program is to run.
std::optional<int> answerWithoutRunning(const CommandLine& line, const char* programPath) {
    switch (line.action) {
    case CommandLine::Action::Help: std::fputs(usageText(programPath).c_str(), stdout); return 0;
    case CommandLine::Action::Version: std::printf("marlune %s\n", MARLUNE_VERSION); return 0;
    case CommandLine::Action::Usage:
        std::fprintf(stderr, "marlune: %s\n%s", line.problem.c_str(),
                     usageText(programPath).c_str());
        return 2;
    case CommandLine::Action::Run: break;
    }
    return std::nullopt;
}

// What a run killed during its start-up left: unpacked artwork and a
// half-written settings temporary. Only with the single-copy lock held.
void removeLeftovers() {
    removeLeftoverArtwork();
    if (const std::string path = settingsFilePath(); !path.empty())
        platform::removeStaleTemporaries(path, 0);
}

void startQt() {
    // Qt's GStreamer media backend, not its FFmpeg one, which fails without
    // an audio server. Must be chosen before the application object exists.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

void nameApplication() {
    // The application profile (a small QSettings file) lives under these
    // names; message boxes take the application's name as their caption.
    QApplication::setOrganizationName(profileOrganisation);
    QApplication::setApplicationName(programName);
    // The icon and the desktop entry (marlune.desktop) that are installed;
    // desktops match the window to its launcher by this name.
    QApplication::setWindowIcon(appIcon());
    QGuiApplication::setDesktopFileName("marlune");
}

// The screensaver: no lock (the daemon starts one copy per monitor), no
// files written. A signal ends it at once; there is nothing to save.
int runSaver(int argc, char** argv, const CommandLine& line) {
    startQt();
    QApplication application(argc, argv);
    nameApplication();
    seedRandomNumbers();
    const ExitSignals exitSignals([] {
        std::fflush(nullptr);
        std::_Exit(0);
    });
    SaverHost host;
    if (!host.start(line.saverWindow, line.showFps)) return 1;
    return application.exec();
}

}  // namespace

int AquariumApp::run(int argc, char** argv) {
    // From the very start: a signal during the start-up then ends the
    // program once what it is writing is written (see ExitSignals).
    ExitSignals::catchEarly();
    const CommandLine line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                                              std::getenv("XSCREENSAVER_WINDOW"));
    if (const auto status = answerWithoutRunning(line, argv[0])) return *status;
    if (line.display == CommandLine::Display::Saver) return runSaver(argc, argv, line);

    // Two locks, taken in this order and held until the process ends. A copy
    // that finds either one taken leaves quietly: the running one stays.
    platform::InstanceLock first("FirstMyProject_Vorn");
    if (first.state() == platform::InstanceLock::State::HeldElsewhere) return 0;
    platform::InstanceLock second(programName);
    if (second.state() == platform::InstanceLock::State::HeldElsewhere) return 0;

    startQt();
    QApplication application(argc, argv);
    nameApplication();
    removeLeftovers();

    // Before the view: its fish draw their start when it is built.
    seedRandomNumbers();
    const bool windowed = line.display == CommandLine::Display::Window;
    CMainFrame frame(windowed);
    frame.showFrameRate(line.showFps);
    // Ended by a signal, the program keeps the dialogs' settings as Escape does.
    const ExitSignals exitSignals([&frame] { frame.endAtOnce(); });
    frame.create();
    if (windowed) frame.showInWindow();
    else frame.showOnPrimaryScreen();
    return application.exec();
}
