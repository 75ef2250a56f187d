/*
 * Starts an aquarium scene in a small offscreen GL context. It checks that startup creates a
 * background texture, fourteen species textures and a bubble texture, each at its expected size.
 * It also checks that startup leaves no unpacked .ad, .bmp or .wav file behind and raises no GL
 * error.
 */
#include "OffscreenGl.h"
#include "assets/UnpackDirectory.h"
#include "scene/AquariumScene.h"
#include "tools/artwork/FishSkins.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Binds the texture as a side effect and reads only level 0.
std::pair<int, int> boundSize(GLuint name) {
    glBindTexture(GL_TEXTURE_2D, name);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    return {w, h};
}

}  // namespace

TEST(StartupTexturesTest, BuiltInPicturesAreLoadedAndTheirFilesRemoved) {
    OffscreenGl gl{32, 32};
    AquariumSettings settings;
    FishPopulation population;
    const BackgroundChoice background;
    platform::RandomSource random;
    AquariumScene scene(settings, population, background, random);
    ASSERT_TRUE(scene.startup(1920, 1080));

    EXPECT_NE(scene.backgroundTexture, 0u);
    EXPECT_EQ(boundSize(scene.backgroundTexture), std::make_pair(2048, 1024));
    // Every one of the fourteen species textures is square, fishSkinSize on each side.
    for (int i = 0; i < 14; ++i) {
        EXPECT_NE(scene.speciesTextures[i], 0u) << i;
        EXPECT_EQ(boundSize(scene.speciesTextures[i]), std::make_pair(fishSkinSize, fishSkinSize)) << i;
    }
    EXPECT_NE(scene.bubbleTexture, 0u);
    EXPECT_EQ(boundSize(scene.bubbleTexture), std::make_pair(32, 32));
    for (const auto& entry : std::filesystem::directory_iterator(unpackDirectory())) {
        const auto ext = entry.path().extension();
        EXPECT_TRUE(ext != ".ad" && ext != ".bmp" && ext != ".wav") << entry.path();
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
