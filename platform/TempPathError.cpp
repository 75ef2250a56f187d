/*
 * Shows the temp-path error box, and checks for a temporary directory, showing that box when none
 * exists.
 */
#include "platform/TempPathError.h"

#include "platform/Directories.h"
#include "platform/MessageBox.h"

namespace platform {

void showTempPathError(QWidget* owner) { showMessage("Error Find TempPath.", "ERROR", owner); }

bool checkTempDirectory(QWidget* owner) {
    if (tempDirectory()) return true;
    showTempPathError(owner);
    return false;
}

}  // namespace platform
