#pragma once

#include <cstdint>

// Takes a file written at build time into read-only data as it is:
// MARLUNE_EMBED_FILE(name, "path") defines the bytes name[] up to name_end[].
// One assembler line a line, as written:
// clang-format off
#define MARLUNE_EMBED_FILE(name, path)                  \
    __asm__(".pushsection .rodata\n"                    \
            ".balign 16\n"                              \
            ".global " #name "\n"                       \
            ".hidden " #name "\n"                       \
            #name ":\n"                                 \
            ".incbin \"" path "\"\n"                    \
            ".global " #name "_end\n"                   \
            ".hidden " #name "_end\n"                   \
            #name "_end:\n"                             \
            ".popsection\n");                           \
    extern "C" const std::uint8_t name[];               \
    extern "C" const std::uint8_t name##_end[];
// clang-format on
