#pragma once

#include <GL/gl.h>

#include <string>

// The two loaders of the program's own pictures. Each generates a texture
// name into `name` and binds it, then fills it from the bitmap at `path`.
// A file that is missing or malformed leaves the texture empty; both return
// whether a picture was uploaded. They need a current GL context.

// A 24-bit bitmap as a mipmapped RGBA texture in which exact black (0, 0, 0)
// is transparent. Repeats in both directions.
bool loadKeyedMipmapTexture(const std::string& path, GLuint& name);

// An 8-, 24- or 32-bit bitmap as a texture whose sides are powers of two,
// at most 512, scaled to fit. No mipmaps.
bool loadPowerOfTwoTexture(const std::string& path, GLuint& name);
