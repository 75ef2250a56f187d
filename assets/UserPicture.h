#pragma once

#include <GL/gl.h>

#include <string>

// A picture the user chose for the background, as a mipmapped, compressed
// texture (SOIL's flags: mipmaps, Y inverted, DXT, NTSC-safe colours).
// Returns the new texture name, or 0 when the file cannot be read as a
// picture (missing, empty, corrupt or cut short), is larger than 16384
// pixels a side, or the upload fails. Needs a current GL context.
//
// Decoding is Qt's (the system's JPEG and PNG libraries), never SOIL's own.
// Large pictures are decoded at reduced size: no side exceeds the smallest
// power of two at or above the primary screen's larger side, and never
// more than 2048: the texture is stretched to powers of two anyway.
GLuint loadUserPicture(const std::string& path);

// The same with the screen size given.
GLuint loadUserPicture(const std::string& path, int screenWidth, int screenHeight);

// The longest side a user picture is decoded at for this screen.
int userPictureSideLimit(int screenWidth, int screenHeight);
