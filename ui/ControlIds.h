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

enum class BackgroundControl : int {
    AddImage = 1008,
    RemoveImage = 1011,
    RemoveAll = 1012,
    OwnImage = 1014,
    RepeatOne = 1023,
    RepeatAll = 1024,
    Random = 1025,
};

enum class MusicControl : int {
    OnOff = 1011,
    AddMusic = 1017,
    Remove = 1018,
    RemoveAll = 1019,
    Play = 1021,
    Stop = 1022,
    RepeatOne = 1023,
    RepeatAll = 1024,
    Random = 1025,
};
