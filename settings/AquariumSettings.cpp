/*
 * Defines the global settings record, which holds a fresh file's values until it is loaded.
 */
#include "settings/AquariumSettings.h"

AquariumSettings aquariumSettings;
