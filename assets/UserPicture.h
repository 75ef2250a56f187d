#pragma once

#include <GL/gl.h>
#include <QImage>

#include <string>

// A picture the user chose for the background, as a mipmapped, compressed
// texture (SOIL's flags: mipmaps, Y inverted, DXT, NTSC-safe colours).
// Returns the new texture name, or 0 when the file cannot be read as a
// picture (missing, empty, corrupt or cut short), is larger than 16384
// pixels a side, or the upload fails. Needs a current GL context.
//
// Decoding is Qt's (the system's JPEG and PNG libraries), never SOIL's own.
// Pictures are decoded straight at the texture's power-of-two size for the
// primary screen, at most 2048 a side (see userPictureTextureSize), large
// JPEGs at reduced size.
GLuint loadUserPicture(const std::string& path);

// The same with the screen size given.
GLuint loadUserPicture(const std::string& path, int screenWidth, int screenHeight);

// The texture of a picture decoded elsewhere (decodeUserPicture): the same
// texture, or 0 for a null picture or a failed upload. Needs a current GL
// context. Its levels are built on this thread; PictureLoader builds them
// on a worker, and the GL thread then only runs uploadTextureLevels.
GLuint uploadUserPicture(const QImage& picture);

// Deletes a user picture's texture. The name may then be handed out again,
// so whatever remembers facts about it must forget them
// (TextureOpacity::forget).
void releaseUserPicture(GLuint texture);
