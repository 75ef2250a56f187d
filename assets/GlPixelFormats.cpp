/*
 * Fills GlPixelFormats from the current context: its largest texture side, and whether BGR upload
 * formats exist, by version or by extension.
 */
#include "assets/GlPixelFormats.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

GlPixelFormats queryPixelFormats() {
    GlPixelFormats formats;
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    // A failed query leaves 0 here, and the default of 64 stays.
    if (size > 0) formats.maxTextureSize = size;

    // Core since 1.2; before that only through GL_EXT_bgra.
    int major = 0, minor = 0;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version) std::sscanf(version, "%d.%d", &major, &minor);
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // For example a version string starting "1.1" gives 1 and 1, so only the extension can make
    // bgr true.
    formats.bgr = major > 1 || (major == 1 && minor >= 2) ||
                  (extensions && std::strstr(extensions, "GL_EXT_bgra"));
    return formats;
}
