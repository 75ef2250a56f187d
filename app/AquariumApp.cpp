#include "app/AquariumApp.h"

#include "app/CMainFrame.h"
#include "app/ExitSignals.h"
#include "platform/InstanceLock.h"
#include "resources/AppIcon.h"
#include "resources/ProgramName.h"

#include <QApplication>

#include <unistd.h>

#include <cstdlib>
#include <ctime>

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

}  // namespace

int AquariumApp::run(int argc, char** argv) {
    // Two locks, taken in this order and held until the process ends. A copy
    // that finds either one taken leaves quietly: the running one stays.
    platform::InstanceLock first("FirstMyProject_Vorn");
    if (first.state() == platform::InstanceLock::State::HeldElsewhere) return 0;
    platform::InstanceLock second(programName);
    if (second.state() == platform::InstanceLock::State::HeldElsewhere) return 0;

    // Qt's GStreamer media backend, not its FFmpeg one, which fails without
    // an audio server. Must be chosen before the application object exists.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");

    QApplication application(argc, argv);
    // The application profile (a small QSettings file) lives under these
    // names; message boxes take the application's name as their caption.
    QApplication::setOrganizationName(profileOrganisation);
    QApplication::setApplicationName(programName);
    // The icon and the desktop entry (marlune.desktop) that are installed.
    QApplication::setWindowIcon(appIcon());
    QApplication::setDesktopFileName(QStringLiteral("marlune"));

    // Before the view: its fish draw their start when it is built.
    seedRandomNumbers();
    CMainFrame frame;
    // Ended by a signal, the program keeps the dialogs' settings as Escape does.
    const ExitSignals exitSignals([&frame] { frame.endAtOnce(); });
    frame.create();
    frame.showOnPrimaryScreen();
    return application.exec();
}
