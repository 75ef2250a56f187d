#pragma once

// The ids the program's pictures and packed artwork are asked for by, one
// place for each number.

// 32 x 32 icons: the toolbar's buttons and the check buttons' two states.
enum class IconId : int {
    FeedFish = 136,
    TouchFish = 160,
    ZoomInFish = 134,
    ZoomOutFish = 135,
    AddFish = 180,
    CustomMusic = 253,
    CustomImage = 232,
    Exit = 175,
    CheckOff = 183,
    CheckOn = 184,
};

// The mode cursors, with the mouse button up and held down.
enum class CursorId : int {
    Touch = 158,
    TouchDown = 159,
    Feed = 163,
    FeedDown = 164,
    ZoomIn = 167,
    ZoomInDown = 177,
    ZoomOut = 169,
    ZoomOutDown = 178,
};

// Window bitmaps.
enum class BitmapId : int {
    Toolbar = 153,
    SpeciesPicture = 129,
};

// The packed artwork (resources/PackedResources.h).
namespace packed_id {
inline constexpr int background = 154;
inline constexpr int musicLoop = 227;
// The rising bubbles' sprite: light on exact black, which the keyed loader
// makes transparent.
inline constexpr int bubbleSprite = 156;
// Species 0-13.
constexpr int fishSkin(int species) { return 10000 + species; }
}  // namespace packed_id
