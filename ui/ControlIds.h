#pragma once

// The ids of the dialogs' controls: the layout tables and the tests find a
// control by its id.

enum class ToolbarControl : int {
    FeedFish = 1010,
    TouchFish = 1011,
    ZoomInFish = 1012,
    ZoomOutFish = 1013,
    AddFish = 1007,
    CustomMusic = 1008,
    CustomImage = 1009,
    Exit = 1002,
};

enum class FishSettingsControl : int {
    Add = 1007,
    Delete = 1008,
    Random = 1009,
    Clear = 1010,
    Ok = 1,
    Cancel = 2,
};
