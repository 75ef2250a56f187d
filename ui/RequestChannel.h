#pragma once

#include "ui/RequestCode.h"

#include <cstdint>

// The integer the toolbar's buttons write and the view's tick reads back.
// The toolbar never calls into the view: the view polls this.
struct RequestChannel {
    std::int32_t requestCode = Feed;
};
