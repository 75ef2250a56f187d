#pragma once

#include "fish/FishInteraction.h"

#include <cstdint>

// What a click does in the view's mode (a request code of the toolbar):
// Feed, Touch, ZoomIn and ZoomOut are the tank's interactions; any other
// mode (Idle after a dialog, say) is none.
FishInteraction fishInteractionFor(std::int32_t mode);
