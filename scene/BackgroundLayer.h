#pragma once

#include <GL/gl.h>

// An offscreen copy of the screen's background, kept between frames in a
// framebuffer object with a colour texture and no depth buffer (behind the
// fish nothing needs one: the quad lies behind the picture). Whoever draws
// into it says what it drew; the layer only holds the pixels and copies
// them out. Needs the context it was made in to be current.
class BackgroundLayer {
public:
    BackgroundLayer() = default;
    ~BackgroundLayer();
    BackgroundLayer(const BackgroundLayer&) = delete;
    BackgroundLayer& operator=(const BackgroundLayer&) = delete;

    // A layer of the screen's size; false when the context cannot give one
    // whose pixels come out as the screen's own would (no framebuffer
    // objects, or a screen that is not 8 bits a channel). A new size makes
    // a new, empty layer.
    bool prepare(int width, int height);
    // The layer's pixels are lost (a new size, a deleted picture, frames
    // drawn without it): the next frame draws all of it.
    void invalidate() { drawn_ = false; }
    // Forget the GL objects without deleting them: their context is gone.
    void abandon();

    bool drawn() const { return drawn_; }
    void markDrawn() { drawn_ = true; }

    // Draws go to the layer until endDrawing(), which restores the
    // framebuffers that were bound before.
    void beginDrawing();
    void endDrawing();

    // The whole layer onto the bound framebuffer, pixel for pixel.
    void copyToScreen() const;
    // The layer drawn onto the bound framebuffer only where its depth
    // buffer is still clear: behind whatever has been drawn already.
    void drawBehind() const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    void release();

    GLuint framebuffer_ = 0, texture_ = 0;
    int width_ = 0, height_ = 0;
    bool usable_ = true;  // false once the context has shown it cannot
    bool drawn_ = false;
    GLint previousDraw_ = 0, previousRead_ = 0;
};
