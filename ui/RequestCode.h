#pragma once

#include <cstdint>

// What the toolbar asks of the view. The values are the toolbar's command
// codes and travel as plain integers.
enum RequestCode : std::int32_t {
    Touch = 1035,
    Feed = 1036,
    ZoomIn = 1037,
    ZoomOut = 1038,
    Exit = 1042,
    ShowMusic = 1050,
    ShowImage = 1052,
    Idle = 1124,
};
