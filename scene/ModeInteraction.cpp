/*
 * Maps a toolbar request code to the tank interaction a click performs; any code not listed yields
 * None.
 */
#include "scene/ModeInteraction.h"

#include "ui/RequestCode.h"

FishInteraction fishInteractionFor(std::int32_t mode) {
    switch (mode) {
    case Feed: return FishInteraction::Feed;
    case Touch: return FishInteraction::Touch;
    case ZoomIn: return FishInteraction::ZoomIn;
    case ZoomOut: return FishInteraction::ZoomOut;
    default: return FishInteraction::None;
    }
}
