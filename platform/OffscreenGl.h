#pragma once

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <vector>

// An OpenGL compatibility context with no X server at all: Mesa's EGL
// surfaceless platform, drawing into a framebuffer object of the given
// size that stays bound. Tests and build-time renderers draw, then read
// the pixels back.
class OffscreenGl {
public:
    OffscreenGl(int width, int height);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // RGBA of one pixel, (0, 0) at the bottom left as OpenGL counts.
    std::array<std::uint8_t, 4> pixel(int x, int y) const;
    // All pixels, bottom row first.
    std::vector<std::uint8_t> pixels() const;

private:
    int width_, height_;
    void* display_ = nullptr;
    void* context_ = nullptr;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
};
