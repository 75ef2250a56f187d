/*
 * Loads the program's built-in pictures into GL textures, each found by its packed resource id. A
 * picture is first unpacked as files into the given directory, loaded by the chosen loader, and
 * its .ad and .bmp files deleted at once. When the directory is empty or unpacking fails, it is
 * unpacked in memory and loaded from the path that object gives instead.
 */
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

// Through files in `directory` as usual; where it takes no files (none
// given, read-only, full), from memory, so the tank still has its pictures.
void loadPicture(int id, const std::string& directory, const std::string& name,
                 bool (*load)(const std::string&, GLuint&), GLuint& texture) {
    if (!directory.empty() && tryUnpackResource(id, directory, name)) {
        load(directory + name + ".bmp", texture);
        // Both files are deleted whatever the loader returned, so none stay behind in the
        // directory.
        removeUnpacked(directory, name);
        return;
    }
    const UnpackedInMemory picture(id);
    load(picture.path(), texture);
}

}  // namespace

void loadBuiltInPictures(const std::string& directory, GLuint& background, GLuint (&species)[14]) {
    loadPicture(packed_id::background, directory, "BackGround0", loadKeyedMipmapTexture,
                background);
    // Skin i is unpacked under the name fish0 to fish13 and lands in species[i].
    for (int i = 0; i < 14; ++i)
        loadPicture(packed_id::fishSkin(i), directory, "fish" + std::to_string(i),
                    loadPowerOfTwoTexture, species[i]);
}

void loadBubbleSprite(const std::string& directory, GLuint& sprite) {
    loadPicture(packed_id::bubbleSprite, directory, "Bubble0", loadKeyedMipmapTexture, sprite);
}
