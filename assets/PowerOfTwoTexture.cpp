/*
 * Uploads a bitmap file as a single-level texture whose sides are powers of two. The parsed
 * picture goes up directly when it is already at the target size and not paletted. Otherwise 8-bit
 * pixels are expanded through the palette and GLU scales the picture to the target size. Uploads
 * use BGR or BGRA order when the implementation offers them; otherwise blue and red are swapped in
 * a copy.
 */
#include "assets/PowerOfTwoTexture.h"

#include "assets/BitmapFile.h"
#include "assets/FileBytes.h"
#include "assets/TextureLoaders.h"

#include <GL/glu.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace {

// The largest file a 16384 x 16384 32-bit picture can come in.
constexpr std::size_t maxFileBytes = std::size_t(maxBitmapSide) * maxBitmapSide * 4 + 2048;

// Blue and red swapped in place, for implementations without BGR formats.
void swapBlueAndRed(std::uint8_t* pixels, int width, int height, int components) {
    // Rows keep their padded stride, so padding bytes at each row's end are stepped over, not
    // swapped.
    const std::size_t stride = paddedRowBytes(width, components * 8);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = pixels + stride * std::size_t(y);
        for (int x = 0; x < width; ++x, p += components) std::swap(p[0], p[2]);
    }
}

bool upload(const std::uint8_t* pixels, int width, int height, int components,
            const GlPixelFormats& formats) {
    GLenum format = components == 4 ? GL_BGRA : GL_BGR;
    std::vector<std::uint8_t> reordered;
    if (!formats.bgr) {
        // The copy leaves the caller's buffer untouched; its size is the padded row length times
        // the height.
        reordered.assign(pixels, pixels + paddedRowBytes(width, components * 8) * height);
        swapBlueAndRed(reordered.data(), width, height, components);
        pixels = reordered.data();
        format = components == 4 ? GL_RGBA : GL_RGB;
    }
    // Drains older errors, so the check after glTexImage2D concerns only this upload.
    while (glGetError() != GL_NO_ERROR) {
    }
    glTexImage2D(GL_TEXTURE_2D, 0, components, width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace

// For example side 300 and limit 512 climb 2, 4, …, 256, 512 to give 512; side 1000 is capped at
// 512; side 1 still gives 2.
int powerOfTwoSide(int side, int limit) {
    const int wanted = std::min(limit, side);
    int p = 2;
    while (p < wanted) p *= 2;
    return p;
}

bool fillPowerOfTwoTexture(std::span<const std::uint8_t> file, const GlPixelFormats& formats) {
    const auto bitmap = parseStoredBitmap(file);
    if (!bitmap) return false;

    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // An implementation allowing 2048 still gets 512; one allowing 256 gets 256.
    const int limit = std::min(formats.maxTextureSize, powerOfTwoLimit);
    const int targetW = powerOfTwoSide(bitmap->width, limit);
    const int targetH = powerOfTwoSide(bitmap->height, limit);
    // Anything other than 32 bits goes up as 3 components.
    const int components = bitmap->bitCount == 32 ? 4 : 3;

    // Rows are padded to 4 bytes in the file and in our buffers alike.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);

    bool uploaded = false;
    // 8-bit pixels are palette indices and cannot go up as they are, so they always take the
    // second path, even at the target size.
    if (bitmap->bitCount != 8 && bitmap->width == targetW && bitmap->height == targetH) {
        uploaded = upload(bitmap->pixels.data(), targetW, targetH, components, formats);
    } else {
        std::vector<std::uint8_t> expanded;
        const std::uint8_t* source = bitmap->pixels.data();
        if (bitmap->bitCount == 8) {
            expanded = expandThroughPalette(*bitmap);
            source = expanded.data();
        }
        const std::size_t scaledBytes = paddedRowBytes(targetW, components * 8) * targetH;
        std::unique_ptr<std::uint8_t[]> scaled(new (std::nothrow) std::uint8_t[scaledBytes]);
        const GLenum layout = components == 4 ? GL_RGBA : GL_RGB;
        if (!scaled) {
            // No room to scale: the picture goes up at its own size.
            uploaded = upload(source, bitmap->width, bitmap->height, components, formats);
        } else if (gluScaleImage(layout, bitmap->width, bitmap->height, GL_UNSIGNED_BYTE, source,
                                 targetW, targetH, GL_UNSIGNED_BYTE, scaled.get()) == 0) {
            // A failed gluScaleImage leaves uploaded false and the texture without an image.
            uploaded = upload(scaled.get(), targetW, targetH, components, formats);
        }
    }
    glPopClientAttrib();
    return uploaded;
}

bool loadPowerOfTwoTexture(const std::string& path, GLuint& name) {
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const auto file = readFileBytes(path, maxFileBytes);
    // The context's formats are asked again on each load.
    return file && fillPowerOfTwoTexture(*file, queryPixelFormats());
}
