#pragma once

#include <cstdint>
#include <optional>
#include <span>

// The program's own artwork as it is carried in the executable: the
// scrambled bytes of a complete ".bmp" or ".wav" file (assets/Unpacking.h
// turns them back). Ids: resources/ResourceIds.h, packed_id.
std::optional<std::span<const std::uint8_t>> packedResource(int id);
