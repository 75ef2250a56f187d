#pragma once

#include <QImage>

// The built-in background picture (resource 154): an underwater scene that
// is stretched across the whole screen behind the tank and rippled.
inline constexpr int backgroundWidth = 2048;
inline constexpr int backgroundHeight = 1024;

// Opaque, and never exactly black: the program's loader makes (0, 0, 0)
// transparent, and the tank behind it is black.
QImage paintBackground();
