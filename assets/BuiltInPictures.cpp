#include "assets/BuiltInPictures.h"

#include "assets/TextureLoaders.h"
#include "assets/Unpacking.h"
#include "resources/ResourceIds.h"

#include <cstdio>

namespace {
void removeUnpacked(const std::string& directory, const std::string& name) {
    std::remove((directory + name + ".ad").c_str());
    std::remove((directory + name + ".bmp").c_str());
}
}  // namespace

void loadBuiltInPictures(const std::string& directory, GLuint& background, GLuint (&species)[14]) {
    unpackResource(packed_id::background, directory, "BackGround0");
    loadKeyedMipmapTexture(directory + "BackGround0.bmp", background);
    removeUnpacked(directory, "BackGround0");
    for (int i = 0; i < 14; ++i) {
        const std::string name = "fish" + std::to_string(i);
        unpackResource(packed_id::fishSkin(i), directory, name);
        loadPowerOfTwoTexture(directory + name + ".bmp", species[i]);
        removeUnpacked(directory, name);
    }
}
