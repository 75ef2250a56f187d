#pragma once

#include "resources/ResourceIds.h"

#include <QImage>

// The program's 32 x 32 icons, ARGB. All share one look: a rounded sea-blue
// tile with a soft highlight and a white glyph; the check-box icons are a
// white box in the same outline colour. Null for an id that is no icon.
QImage paintIcon(IconId id);
