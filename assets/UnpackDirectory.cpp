#include "assets/UnpackDirectory.h"

#include "platform/Directories.h"

std::string unpackDirectory() {
    for (const auto& dir : {platform::appDataDirectory(), platform::runtimeDirectory(),
                            platform::tempDirectory()})
        if (dir && platform::takesFiles(*dir)) return *dir;
    return {};
}
