#pragma once

// What the current GL implementation offers the power-of-two loader.
struct GlPixelFormats {
    int maxTextureSize = 64;
    bool bgr = true;  // GL_BGR and GL_BGRA are accepted as upload formats
};

// Asks the current context.
GlPixelFormats queryPixelFormats();
