#include "assets/UserPicture.h"

#include "assets/UserPictureDecoding.h"

#include <QGuiApplication>
#include <QScreen>
#include <SOIL/SOIL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int maxTextureSide = 2048;

constexpr unsigned userPictureFlags = SOIL_FLAG_MIPMAPS | SOIL_FLAG_INVERT_Y |
                                      SOIL_FLAG_COMPRESS_TO_DXT | SOIL_FLAG_NTSC_SAFE_RGB;

// SOIL takes rows without padding.
std::vector<unsigned char> packedRows(const QImage& image, int channels) {
    const std::size_t rowBytes = std::size_t(image.width()) * channels;
    std::vector<unsigned char> data(rowBytes * image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(data.data() + rowBytes * y, image.constScanLine(y), rowBytes);
    return data;
}

}  // namespace

int userPictureSideLimit(int screenWidth, int screenHeight) {
    const int longest = std::max(screenWidth, screenHeight);
    if (longest <= 0) return maxTextureSide;
    int side = 1;
    while (side < longest && side < maxTextureSide) side *= 2;
    return side;
}

GLuint loadUserPicture(const std::string& path, int screenWidth, int screenHeight) {
    QImage image = decodeUserPicture(path, userPictureSideLimit(screenWidth, screenHeight));
    if (image.isNull()) return 0;
    const int channels = image.hasAlphaChannel() ? 4 : 3;
    image = image.convertToFormat(channels == 4 ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (image.isNull()) return 0;
    const std::vector<unsigned char> data = packedRows(image, channels);

    while (glGetError() != GL_NO_ERROR) {
    }
    const GLuint name = SOIL_create_OGL_texture(data.data(), image.width(), image.height(),
                                                channels, SOIL_CREATE_NEW_ID, userPictureFlags);
    if (name != 0 && glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return 0;
    }
    return name;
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
