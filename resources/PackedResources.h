#pragma once

#include <cstdint>
#include <optional>
#include <span>

// The program's own artwork as it is carried in the executable: the
// scrambled bytes of a complete ".bmp" or ".wav" file (assets/Unpacking.h
// turns them back). Ids: resources/ResourceIds.h, packed_id.
std::optional<std::span<const std::uint8_t>> packedResource(int id);

// The archive's pages are read once at start-up (and again when the music
// loop starts); afterwards they only weigh on resident memory. Gives them
// back to the kernel, which reads them from the executable again if needed.
void releasePackedResourcePages();
