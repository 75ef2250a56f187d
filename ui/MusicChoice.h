#pragma once

#include <cstdint>

// What the Custom Music dialog publishes: whether the user's own music
// plays instead of the built-in loop, and the row of the play list that is
// playing (-1 for none). The dialog owns it and writes it; the sound service
// and the play list's drawing read it.
struct MusicChoice {
    bool customMusicOn = false;
    std::int32_t playingRow = -1;
};
