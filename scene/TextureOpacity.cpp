/*
 * Answers whether a texture has no translucent texel, binding it only for the query and then
 * restoring the previous binding. Answers are kept in a small ring keyed by texture name, base
 * size and internal format, so a texture reloaded with other dimensions or format is read again.
 * forget() blanks every entry for a name. A texture not in the ring is read back level by level.
 */
#include "scene/TextureOpacity.h"

#include <cstdint>
#include <vector>

namespace {

// Every level with an image, read back as RGBA: any alpha below 255?
bool allLevelsOpaque() {
    GLint alphaBits = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
    if (alphaBits == 0) return true;  // a format without alpha reads as 1
    std::vector<std::uint8_t> texels;
    // Rows are packed without padding, so a buffer of width times height times 4 bytes holds the
    // readback exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (GLint level = 0;; ++level) {
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
        // The loop ends at the first level without an image; a texture without mipmaps stops after
        // level 0.
        if (w <= 0 || h <= 0) return true;
        texels.resize(std::size_t(w) * h * 4);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        for (std::size_t i = 3; i < texels.size(); i += 4)
            if (texels[i] != 255) return false;
    }
}

}  // namespace

bool TextureOpacity::opaque(GLuint texture) {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 0, height = 0, format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);

    bool result = true;  // no image: texturing is off for it, and the colour is opaque
    if (width > 0 && height > 0) {
        const Known* found = nullptr;
        for (const Known& k : known_)
            if (k.texture == texture && k.width == width && k.height == height && k.format == format)
                found = &k;
        if (found) {
            result = found->opaque;
        } else {
            result = allLevelsOpaque();
            // Once the ring is full, the oldest slot is overwritten.
            known_[next_] = {texture, width, height, format, result};
            next_ = (next_ + 1) % kRemembered;
        }
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    return result;
}

void TextureOpacity::forget(GLuint texture) {
    for (Known& k : known_)
        if (k.texture == texture) k = Known{};
}
