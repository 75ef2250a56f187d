// libFuzzer: the background loader's reading of a bitmap.
#include "assets/BitmapFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto image = decodeKeyedBitmap({data, size});
    if (image) {
        // Every byte of the result is read, so a short buffer would show.
        volatile std::uint8_t sum = 0;
        for (std::uint8_t b : image->rgba) sum = std::uint8_t(sum + b);
        if (image->rgba.size() != std::size_t(image->width) * std::size_t(image->height) * 4) __builtin_trap();
    }
    return 0;
}
