#pragma once

// Drawing tests use the same offscreen context as the build's renderers.
#include "platform/OffscreenGl.h"
