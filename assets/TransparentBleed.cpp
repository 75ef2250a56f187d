#include "assets/TransparentBleed.h"

#include <cstddef>
#include <vector>

void bleedIntoTransparent(std::span<std::uint8_t> rgba, int width, int height) {
    if (width < 1 || height < 1) return;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    if (rgba.size() < count * 4) return;

    // Most pictures have no hole at all: no walk and no memory for them.
    bool anyTransparent = false;
    for (std::size_t i = 0; i < count && !anyTransparent; ++i)
        anyTransparent = rgba[i * 4 + 3] == 0;
    if (!anyTransparent) return;

    // A breadth-first walk outward from every opaque texel at once: each
    // transparent texel takes its colour from the texel that reached it
    // first, which already holds the colour of the nearest opaque one.
    std::vector<std::uint32_t> queue;
    queue.reserve(count);
    std::vector<bool> coloured(count, false);
    for (std::size_t i = 0; i < count; ++i)
        if (rgba[i * 4 + 3] != 0) {
            coloured[i] = true;
            queue.push_back(std::uint32_t(i));
        }
    if (queue.empty()) return;

    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::size_t from = queue[head];
        const int x = int(from % std::size_t(width)), y = int(from / std::size_t(width));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                const std::size_t to = std::size_t(ny) * std::size_t(width) + std::size_t(nx);
                if (coloured[to]) continue;
                coloured[to] = true;
                for (int c = 0; c < 3; ++c) rgba[to * 4 + c] = rgba[from * 4 + c];
                queue.push_back(std::uint32_t(to));
            }
    }
}
