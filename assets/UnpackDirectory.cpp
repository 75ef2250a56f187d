/*
 * Chooses where the built-in artwork is unpacked and removes what earlier runs left there. Both
 * functions walk the settings, runtime and temporary directories in that order. unpackDirectory
 * returns the first one that exists and that platform::takesFiles accepts. removeLeftoverArtwork
 * deletes packed ".ad" copies and their unpacked twins, checking each with isOwnFile first.
 */
#include "assets/UnpackDirectory.h"

#include "platform/Directories.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

std::string unpackDirectory() {
    for (const auto& dir : {platform::appDataDirectory(), platform::runtimeDirectory(),
                            platform::tempDirectory()})
        if (dir && platform::takesFiles(*dir)) return *dir;
    return {};
}

namespace {

bool isOwnFile(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a symbolic link under one of these names is never removed;
    // the file must also belong to the effective user.
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

}  // namespace

int removeLeftoverArtwork() {
    std::vector<std::pair<std::string, const char*>> pictures = {{"BackGround0", ".bmp"},
                                                                 {"Music", ".wav"}};
    // Sixteen names in all: the background, the music and fish0 to fish13.
    for (int i = 0; i < 14; ++i) pictures.emplace_back("fish" + std::to_string(i), ".bmp");
    const auto settings = platform::appDataDirectory();
    int removed = 0;
    for (const auto& dir : {settings, platform::runtimeDirectory(), platform::tempDirectory()}) {
        if (!dir) continue;
        // The settings directory is ours alone; elsewhere a plain
        // "fish0.bmp" may be someone else's, so it goes only beside the
        // packed ".ad" file it was unpacked from.
        const bool ours = dir == settings;
        for (const auto& [name, unpacked] : pictures) {
            const std::string packed = *dir + name + ".ad", plain = *dir + name + unpacked;
            const bool packedLeft = isOwnFile(packed);
            if (packedLeft && ::unlink(packed.c_str()) == 0) ++removed;
            if ((packedLeft || ours) && isOwnFile(plain) && ::unlink(plain.c_str()) == 0) ++removed;
        }
    }
    return removed;
}
