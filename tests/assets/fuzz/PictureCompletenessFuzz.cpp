// libFuzzer: the structure walks that tell a cut-off JPEG, BMP or GIF.
#include "assets/PictureCompleteness.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    volatile bool complete = jpegIsComplete({data, size});
    volatile bool cut = bitmapIsCutShort({data, size});
    volatile bool gif = gifFirstFrameIsComplete({data, size});
    (void)complete;
    (void)cut;
    (void)gif;
    return 0;
}
