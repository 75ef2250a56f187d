/*
 * Loads a bitmap file into a mipmapped RGBA texture in which exact black is transparent. The file
 * is read under a size cap and decoded with the key. Colour is bled into the transparent pixels,
 * and GLU builds every level with the client pixel store set, then restored.
 */
#include "assets/BitmapFile.h"
#include "assets/FileBytes.h"
#include "assets/TextureLoaders.h"
#include "assets/TransparentBleed.h"

#include <GL/glu.h>

namespace {
// A 24-bit bitmap of maxBitmapSide on each side, plus 2048 bytes; a larger file is refused before
// decoding.
constexpr std::size_t maxFileBytes = std::size_t(maxBitmapSide) * maxBitmapSide * 3 + 2048;
}

bool loadKeyedMipmapTexture(const std::string& path, GLuint& name) {
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);

    const auto file = readFileBytes(path, maxFileBytes);
    // On failure the name stays generated and bound, but holds no image.
    if (!file) return false;
    auto image = decodeKeyedBitmap(*file);
    if (!image) return false;
    // Keyed outlines would otherwise filter toward black.
    bleedIntoTransparent(image->rgba, image->width, image->height);

    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Four bytes per RGBA pixel make every row a multiple of 4, matching the unpack alignment set
    // above.
    const bool built = gluBuild2DMipmaps(GL_TEXTURE_2D, 4, image->width, image->height, GL_RGBA,
                                         GL_UNSIGNED_BYTE, image->rgba.data()) == 0;
    glPopClientAttrib();

    // The second minification filter is the one that stays: linear within
    // the nearest mipmap level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    return built;
}
