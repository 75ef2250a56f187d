#pragma once

#include "OffscreenGl.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "platform/RandomSource.h"
#include "scene/AquariumScene.h"
#include "settings/AquariumSettings.h"
#include "settings/FishPopulation.h"
#include "ui/BackgroundChoice.h"

#include <GL/glu.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a scene reads, owned by the test: it sets what it wants to see.
struct SceneValues {
    AquariumSettings settings;
    FishPopulation population;
    BackgroundChoice background;
    platform::RandomSource random;

    explicit SceneValues(platform::RandomSource source = {}) : random(std::move(source)) {}
};

// An offscreen context of the screen's size, with a settings directory of
// its own.
class SceneFixture {
public:
    SceneFixture(int width, int height) : gl(width, height) {}

    // A picture with mipmaps, made the way the built-in one is: RGBA, with
    // alpha 0 where `transparent` says so. Its second level is inverted, so
    // that a frame sampling it shows.
    static GLuint pictureTexture(bool transparent, int width = 128, int height = 128) {
        std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
                // Through int: past 255 the channel wraps round, as a byte does.
                p[0] = std::uint8_t(int(20 + (x * 1.7)));
                p[1] = std::uint8_t(int(40 + (y * 1.5)));
                p[2] = std::uint8_t(((x / 8 + y / 8) % 2) ? 200 : 90);
                p[3] = transparent && (x / 16 + y / 16) % 3 == 0 ? 0 : 255;
            }
        }
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        gluBuild2DMipmaps(GL_TEXTURE_2D, 4, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<std::uint8_t> second(std::size_t(width / 2) * (height / 2) * 4);
        for (std::size_t i = 0; i < second.size(); ++i) second[i] = i % 4 == 3 ? 255 : 255 - rgba[i] / 2;
        glTexImage2D(GL_TEXTURE_2D, 1, 4, width / 2, height / 2, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     second.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        return name;
    }

    TempDir dir;
    ScopedEnv config{"XDG_CONFIG_HOME", dir.path()};
    OffscreenGl gl;
};
