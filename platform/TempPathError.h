#pragma once

class QWidget;

namespace platform {

// "Error Find TempPath." in a box captioned "ERROR": the program's one
// message for a directory it needs and cannot find.
void showTempPathError(QWidget* owner = nullptr);

// Whether there is a temporary directory; when there is none, says so
// (above) and returns false.
bool checkTempDirectory(QWidget* owner = nullptr);

}  // namespace platform
