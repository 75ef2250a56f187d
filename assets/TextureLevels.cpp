/*
 * Builds mipmap chains on the CPU with SOIL's image helpers, then uploads them on the GL thread.
 * makeTextureLevels flips the rows, narrows colours to the NTSC-safe range and stretches to
 * power-of-two sides. It then averages every smaller level from the full image, compressing each
 * to DXT1 or DXT5 on request. uploadTextureLevels drops levels too large for the context, uploads
 * the rest from level 0, and restores the binding and unpack alignment it changed.
 */
#include "assets/TextureLevels.h"

#include <GL/glext.h>
#include <SOIL/image_helper.h>
// SOIL's compressors are C functions; this one header does not say so.
extern "C" {
#include <SOIL/image_DXT.h>
}

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Reached only with 1 to 4 channels, since makeTextureLevels rejects other counts first.
GLenum plainFormat(int channels) {
    switch (channels) {
    case 1: return GL_LUMINANCE;
    case 2: return GL_LUMINANCE_ALPHA;
    case 3: return GL_RGB;
    default: return GL_RGBA;
    }
}

int powerOfTwoAtLeast(int side) {
    // Starts at 1, unlike powerOfTwoSide, so a side of 1 stays 1; 300 gives 512.
    int p = 1;
    while (p < side) p *= 2;
    return p;
}

TextureLevels::Level makeLevel(const unsigned char* pixels, int width, int height, int channels,
                               bool compress) {
    TextureLevels::Level level{width, height, {}};
    if (!compress) {
        // Tightly packed rows: width × height × channels bytes.
        level.bytes.assign(pixels, pixels + std::size_t(width) * height * channels);
        return level;
    }
    int size = 0;
    // SOIL's compressors hand back memory from malloc.
    const std::unique_ptr<unsigned char, decltype(&std::free)> dxt(
        (channels & 1) ? convert_image_to_DXT1(pixels, width, height, channels, &size)
                       : convert_image_to_DXT5(pixels, width, height, channels, &size),
        &std::free);
    // A failed compression leaves the level empty, and makeTextureLevels then returns nothing.
    if (dxt && size > 0) level.bytes.assign(dxt.get(), dxt.get() + size);
    return level;
}

}  // namespace

std::size_t TextureLevels::byteCount() const {
    std::size_t total = 0;
    for (const Level& level : levels) total += level.bytes.size();
    return total;
}

TextureLevels makeTextureLevels(const unsigned char* pixels, int width, int height, int channels,
                                bool compress) {
    TextureLevels texture;
    // Nothing for null pixels, an empty side, or a channel count outside 1 to 4.
    if (!pixels || width < 1 || height < 1 || channels < 1 || channels > 4) return texture;

    // SOIL's order: turn upside down, squeeze the colours into 16..235,
    // stretch to powers of two.
    const std::size_t rowBytes = std::size_t(width) * channels;
    std::vector<unsigned char> image(rowBytes * height);
    // Row y of the copy takes source row height − 1 − y, so the bottom row comes first.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.data() + rowBytes * y, pixels + rowBytes * (height - 1 - y), rowBytes);
    scale_image_RGB_to_NTSC_safe(image.data(), width, height, channels);
    // For example, 300 × 200 is stretched to 512 × 256.
    const int w = powerOfTwoAtLeast(width), h = powerOfTwoAtLeast(height);
    if (w != width || h != height) {
        std::vector<unsigned char> stretched(std::size_t(w) * h * channels);
        up_scale_image(image.data(), width, height, channels, stretched.data(), w, h);
        image.swap(stretched);
    }

    texture.internalFormat = compress ? ((channels & 1) ? GL_COMPRESSED_RGB_S3TC_DXT1_EXT
                                                        : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT)
                                      : plainFormat(channels);
    // compressed() tests pixelFormat for 0, so it must be 0 exactly when compressing.
    texture.pixelFormat = compress ? 0 : plainFormat(channels);
    texture.levels.push_back(makeLevel(image.data(), w, h, channels, compress));

    // Each smaller level is averaged from the full picture in blocks of 2^n
    // pixels, not from the level above: so SOIL makes them.
    int levelWidth = (w + 1) / 2, levelHeight = (h + 1) / 2;
    // Sized for the first smaller level, the largest one the loop writes; 512 × 256 gives 256 ×
    // 128.
    std::vector<unsigned char> resampled(std::size_t(levelWidth) * levelHeight * channels);
    // Runs while a block of 2^n fits in either side. For 512 × 256, n runs from 1 to 9, ten levels
    // in all from 512 × 256 down to 1 × 1, the height staying 1 once reached.
    for (int n = 1; (1 << n) <= w || (1 << n) <= h; ++n) {
        mipmap_image(image.data(), w, h, channels, resampled.data(), 1 << n, 1 << n);
        texture.levels.push_back(makeLevel(resampled.data(), levelWidth, levelHeight, channels, compress));
        levelWidth = (levelWidth + 1) / 2;
        levelHeight = (levelHeight + 1) / 2;
    }
    // One failed level empties the whole result, so callers see every level or none.
    for (const TextureLevels::Level& level : texture.levels)
        if (level.bytes.empty()) return {};
    return texture;
}

bool textureCompressionAvailable() {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // A plain substring search of the extension string.
    return extensions && std::strstr(extensions, "GL_EXT_texture_compression_s3tc");
}

GLuint uploadTextureLevels(const TextureLevels& texture) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    std::size_t first = 0;
    // Drops levels from the top until one fits. With a maximum of 1024, a chain from 4096 starts
    // at its 1024 level, which is uploaded as level 0.
    while (first < texture.levels.size() &&
           (texture.levels[first].width > largest || texture.levels[first].height > largest))
        ++first;
    // Also covers a TextureLevels with no levels at all.
    if (first == texture.levels.size()) return 0;
    if (texture.compressed() && !textureCompressionAvailable()) return 0;

    // Clears pending errors, so the single check at the end concerns only this upload.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Saved so both can be put back once the upload is done.
    GLint bound = 0, alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of 1 or 2 RGB pixels are 3 or 6 bytes
    for (std::size_t i = first; i < texture.levels.size(); ++i) {
        const TextureLevels::Level& level = texture.levels[i];
        const GLint n = GLint(i - first);
        if (texture.compressed())
            glCompressedTexImage2D(GL_TEXTURE_2D, n, texture.internalFormat, level.width, level.height, 0,
                                   GLsizei(level.bytes.size()), level.bytes.data());
        else
            glTexImage2D(GL_TEXTURE_2D, n, GLint(texture.internalFormat), level.width, level.height, 0,
                         texture.pixelFormat, GL_UNSIGNED_BYTE, level.bytes.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    // On any error the new texture is deleted and 0 returned, with the binding and alignment
    // already restored.
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return 0;
    }
    return name;
}
