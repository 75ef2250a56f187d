#pragma once

#include <QImage>

// The skins of the fourteen fish species, packed as resources 10000 + i.
// Each is fishSkinSize x fishSkinSize pixels: a power of two, so the
// power-of-two loader uploads it as it is, without scaling.
inline constexpr int fishSkinCount = 14;
inline constexpr int fishSkinSize = 256;

// The skin of species `species` (0 ... 13), fishSkinSize square, opaque.
QImage paintFishSkin(int species);
