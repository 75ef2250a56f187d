// libFuzzer: the fish loader's reading of a bitmap and the palette expansion.
#include "assets/BitmapFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bitmap = parseStoredBitmap({data, size});
    if (!bitmap) return 0;
    // The views must lie inside the input.
    if (bitmap->pixels.data() < data || bitmap->pixels.data() + bitmap->pixels.size() > data + size)
        __builtin_trap();
    if (bitmap->pixels.size() != bitmap->stride * std::size_t(bitmap->height)) __builtin_trap();
    volatile std::uint8_t sum = 0;
    for (std::uint8_t b : bitmap->pixels) sum = std::uint8_t(sum + b);
    if (bitmap->bitCount == 8) {
        const auto expanded = expandThroughPalette(*bitmap);
        for (std::uint8_t b : expanded) sum = std::uint8_t(sum + b);
    }
    return 0;
}
