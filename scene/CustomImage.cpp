/*
 * Defines the shared flag; it starts off.
 */
#include "scene/CustomImage.h"

bool customImageOn = false;
