/*
 * Turns a user's picture into a GL texture: UserPictureDecoding decodes it and builds the levels,
 * DXT only when textureCompressionAvailable allows, and uploadTextureLevels hands them to the
 * context.
 */
#include "assets/UserPicture.h"

#include "assets/UserPictureDecoding.h"

#include <QGuiApplication>
#include <QScreen>

GLuint uploadUserPicture(const QImage& picture) {
    return uploadTextureLevels(userPictureLevels(picture, textureCompressionAvailable()));
}

void releaseUserPicture(GLuint texture) {
    if (texture != 0) glDeleteTextures(1, &texture);
}

GLuint loadUserPicture(const std::string& path, int screenWidth, int screenHeight) {
    return uploadUserPicture(decodeUserPicture(path, screenWidth, screenHeight));
}

GLuint loadUserPicture(const std::string& path) {
    int width = 0, height = 0;
    // Without a Qt GUI application or a primary screen the size stays 0 x 0, which the decoding
    // treats as an unknown screen.
    if (qGuiApp && QGuiApplication::primaryScreen()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = screen->size() * screen->devicePixelRatio();
        width = size.width();
        height = size.height();
    }
    return loadUserPicture(path, width, height);
}
