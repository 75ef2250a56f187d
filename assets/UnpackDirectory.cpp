#include "assets/UnpackDirectory.h"

#include "platform/Directories.h"
#include "platform/TempPathError.h"

std::string unpackDirectory() {
    if (auto dir = platform::appDataDirectory()) return *dir;
    // Settings are read and written every half second while a dialog is
    // open: one message is enough.
    static bool told = false;
    if (!told) {
        told = true;
        platform::showTempPathError();
    }
    return {};
}
