#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <vector>

// A mipmapped texture made on the CPU exactly as SOIL makes one with the
// flags mipmaps, invert Y, compress to DXT and NTSC-safe RGB, by SOIL's own
// helpers: every level built and compressed ahead, on any thread, so that
// the GL thread only hands the bytes over (uploadTextureLevels).
struct TextureLevels {
    struct Level {
        int width = 0, height = 0;
        std::vector<unsigned char> bytes;
    };
    GLenum internalFormat = 0;  // DXT1 or DXT5; or as pixelFormat, uncompressed
    GLenum pixelFormat = 0;     // of uncompressed levels; 0 for compressed ones
    std::vector<Level> levels;  // the full size first, down to 1 x 1

    bool empty() const { return levels.empty(); }
    bool compressed() const { return pixelFormat == 0; }
    std::size_t byteCount() const;
};

// The levels of a picture given as rows from the top, `width` times
// `channels` (1 to 4) bytes each without padding. Sides that are not powers
// of two are stretched up to them first. With `compress`, levels are DXT1
// for 1 or 3 channels and DXT5 for 2 or 4, which SOIL does when the context
// takes S3TC; otherwise they stay plain bytes, as SOIL then uploads them.
// Needs no GL context.
TextureLevels makeTextureLevels(const unsigned char* pixels, int width, int height, int channels,
                                bool compress);

// Whether the current context takes DXT-compressed textures, asked the way
// SOIL asks.
bool textureCompressionAvailable();

// A new texture holding the levels, with SOIL's filters (linear, and
// linear between levels) and clamping. Levels larger than the context
// allows are left out. 0 for no levels, compressed levels in a context
// without S3TC, or a failed upload. Needs a current GL context; leaves the
// binding of GL_TEXTURE_2D as it found it.
GLuint uploadTextureLevels(const TextureLevels& texture);
