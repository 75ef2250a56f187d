#include "OffscreenGl.h"
#include "TempDir.h"
#include "WithoutRootPowers.h"
#include "assets/BuiltInPictures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

namespace {

int textureWidth(GLuint name) {
    glBindTexture(GL_TEXTURE_2D, name);
    GLint w = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    return w;
}

}  // namespace

// The artwork comes up even when the directory it is unpacked into takes no
// files (read-only) or no bytes (a full disk, here every name a link to
// /dev/full): it is then unpacked in memory, and nothing is left behind.
TEST(BuiltInPictures, LoadedWhereTheDirectoryTakesNothing) {
    struct Case {
        const char* name;
        std::function<void(const std::string& dir)> prepare;
    };
    const Case cases[] = {
        {"read-only directory", [](const std::string& dir) { ::chmod(dir.c_str(), 0500); }},
        {"full disk", [](const std::string& dir) {
             for (const std::string name : {"BackGround0", "fish0", "fish7", "fish13"})
                 for (const char* ext : {".ad", ".bmp"})
                     std::filesystem::create_symlink("/dev/full", dir + name + ext);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir temp;
        const std::string dir = temp.path() + "/";
        c.prepare(dir);
        std::set<std::string> before;
        for (const auto& e : std::filesystem::directory_iterator(dir)) before.insert(e.path().filename());
        const std::string result = inChildWithoutRootPowers([&] {
            OffscreenGl gl{16, 16};
            GLuint background = 0, species[14] = {};
            loadBuiltInPictures(dir, background, species);
            std::string widths = std::to_string(textureWidth(background));
            for (GLuint name : species) widths.append(" ").append(std::to_string(textureWidth(name)));
            return widths;
        });
        ::chmod(dir.c_str(), 0700);
        EXPECT_EQ(result.rfind("2048 ", 0), 0u) << result;
        EXPECT_EQ(result.find(" 0"), std::string::npos) << result;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            EXPECT_TRUE(before.count(e.path().filename())) << "left behind: " << e.path();
    }
}
