#include "OffscreenGl.h"
#include "assets/UserPicture.h"
#include "scene/TextureOpacity.h"

#include <QImage>
#include <gtest/gtest.h>

#include <vector>

namespace {

QImage flat(QColor colour) {
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

GLint levelZero(GLuint texture, GLenum what) {
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, what, &value);
    return value;
}

}  // namespace

// A user's picture removed from the list has its texture deleted; a later
// picture may get the same name, with the same size and format.
TEST(TextureOpacity, ADeletedPicturesNameIsLookedAtAnew) {
    OffscreenGl gl(16, 16);
    TextureOpacity opacity;

    // With an alpha channel, every texel opaque.
    const GLuint name = uploadUserPicture(flat(QColor(10, 200, 30, 255)));
    ASSERT_NE(name, 0u);
    ASSERT_TRUE(glIsTexture(name));
    const GLint format = levelZero(name, GL_TEXTURE_INTERNAL_FORMAT);
    EXPECT_TRUE(opacity.opaque(name));

    releaseUserPicture(name);
    opacity.forget(name);
    EXPECT_FALSE(glIsTexture(name));

    // The name again, now for a picture that is half see-through.
    std::vector<std::uint8_t> texels(64 * 64 * 4, 200);
    for (std::size_t i = 3; i < texels.size() / 2; i += 4) texels[i] = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, format, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    ASSERT_EQ(levelZero(name, GL_TEXTURE_INTERNAL_FORMAT), format);
    ASSERT_EQ(levelZero(name, GL_TEXTURE_WIDTH), 64);
    EXPECT_FALSE(opacity.opaque(name));

    releaseUserPicture(name);
    releaseUserPicture(0);  // no picture: nothing to delete
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
