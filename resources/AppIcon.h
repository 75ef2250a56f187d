#pragma once

#include <QIcon>
#include <QImage>

#include <array>

// The program's own icon: a sea-blue rounded tile with an orange fish, two
// rising bubbles and sand, drawn from paths so that it is sharp at any size.
// The window carries it, and the build writes it into the icon theme at the
// sizes desktops ask for.
QImage paintAppIcon(int size);

// The sizes written for the theme, and given to the window.
inline constexpr std::array<int, 7> appIconSizes{16, 24, 32, 48, 64, 128, 256};

// The picture above at each of those sizes.
QIcon appIcon();
