#include "app/AquariumApp.h"

#include "app/CMainFrame.h"
#include "platform/InstanceLock.h"
#include "resources/ProgramName.h"

#include <QApplication>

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

    CMainFrame frame;
    frame.create();
    frame.showOnPrimaryScreen();
    return application.exec();
}
