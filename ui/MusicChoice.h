#pragma once

#include <cstdint>

// What the Custom Music dialog publishes: whether the user's music is
// switched on (the built-in sound falls silent then), and the play list's
// row marked as playing (-1 for none).
struct MusicChoice {
    bool customMusicOn = false;
    std::int32_t playingRow = -1;
};
