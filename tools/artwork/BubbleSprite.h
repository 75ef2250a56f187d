#pragma once

#include <QImage>

// The sprite of one rising bubble (packed resource 156): a glassy rim, a
// faint body and a highlight up and to the left, light on exact black. The
// program keys the black out and adds the rest onto the water.
inline constexpr int bubbleSpriteSide = 32;

QImage paintBubbleSprite();
