#include "assets/UserPicture.h"

#include "assets/UserPictureDecoding.h"

#include <QGuiApplication>
#include <QScreen>
#include <SOIL/SOIL.h>

#include <cstring>
#include <vector>

namespace {

constexpr unsigned userPictureFlags = SOIL_FLAG_MIPMAPS | SOIL_FLAG_INVERT_Y |
                                      SOIL_FLAG_COMPRESS_TO_DXT | SOIL_FLAG_NTSC_SAFE_RGB;

// SOIL takes rows without padding; Qt pads them to 4 bytes, which only
// pictures 1 or 2 pixels wide need.
const unsigned char* packedRows(const QImage& image, int channels, std::vector<unsigned char>& copy) {
    const std::size_t rowBytes = std::size_t(image.width()) * channels;
    if (std::size_t(image.bytesPerLine()) == rowBytes) return image.constBits();
    copy.resize(rowBytes * image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(copy.data() + rowBytes * y, image.constScanLine(y), rowBytes);
    return copy.data();
}

}  // namespace

GLuint uploadUserPicture(const QImage& picture) {
    const QImage image = uploadablePicture(picture);
    if (image.isNull()) return 0;
    const int channels = image.hasAlphaChannel() ? 4 : 3;
    std::vector<unsigned char> copy;
    const unsigned char* data = packedRows(image, channels, copy);

    while (glGetError() != GL_NO_ERROR) {
    }
    const GLuint name = SOIL_create_OGL_texture(data, image.width(), image.height(),
                                                channels, SOIL_CREATE_NEW_ID, userPictureFlags);
    if (name != 0 && glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return 0;
    }
    return name;
}

void releaseUserPicture(GLuint texture) {
    if (texture != 0) glDeleteTextures(1, &texture);
}

GLuint loadUserPicture(const std::string& path, int screenWidth, int screenHeight) {
    return uploadUserPicture(decodeUserPicture(path, screenWidth, screenHeight));
}

GLuint loadUserPicture(const std::string& path) {
    int width = 0, height = 0;
    if (qGuiApp && QGuiApplication::primaryScreen()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = screen->size() * screen->devicePixelRatio();
        width = size.width();
        height = size.height();
    }
    return loadUserPicture(path, width, height);
}
