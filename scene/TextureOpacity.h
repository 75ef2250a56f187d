#pragma once

#include <GL/gl.h>

// Whether drawing with a texture can ever give a texel alpha below 1, so
// that blending with it, or drawing what it hides, can be left out. The
// answer is kept per texture and looked up again only when the texture's
// size or format changes. Needs a current GL context; leaves the binding
// of GL_TEXTURE_2D as it found it.
class TextureOpacity {
public:
    bool opaque(GLuint texture);

    // A texture deleted: its name may come back for another picture of the
    // same size and format, which must be looked at anew.
    void forget(GLuint texture);

private:
    struct Known {
        GLuint texture = 0;
        GLint width = 0, height = 0, format = 0;
        bool opaque = false;
    };
    static constexpr int kRemembered = 16;
    Known known_[kRemembered];
    int next_ = 0;
};
