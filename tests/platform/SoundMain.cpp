// The sound tests play into a private PulseAudio server's null sink and
// record its monitor. The server starts before Qt does: Qt's audio engine
// keeps the first server it reaches for the life of the process.
#include "PulseServer.h"
#include "SoundTesting.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {
std::unique_ptr<PulseServer> server;
}

PulseServer& soundServer() { return *server; }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery runs without the test's environment, and needs no sound.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    ::setenv("QT_MEDIA_BACKEND", "gstreamer", 1);
    server = std::make_unique<PulseServer>();
    ::setenv("PULSE_SERVER", server->address().c_str(), 1);
    int result;
    {
        QCoreApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    server.reset();
    return result;
}
