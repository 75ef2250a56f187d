#pragma once

#include <cstdint>
#include <optional>
#include <span>

// The program's own artwork as it is carried in the executable: the
// scrambled bytes of a complete ".bmp" or ".wav" file (assets/Unpacking.h
// turns them back). Ids: 154 the background picture, 10000 + i the skin of
// fish species i (i = 0 ... 13), 227 the music loop.
std::optional<std::span<const std::uint8_t>> packedResource(int id);
