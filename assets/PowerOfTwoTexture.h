#pragma once

#include "assets/GlPixelFormats.h"

#include <cstdint>
#include <span>

// The sides of the power-of-two loader's textures never exceed this,
// whatever the implementation allows.
inline constexpr int powerOfTwoLimit = 512;

// The smallest power of two not below min(limit, side); never below 2.
int powerOfTwoSide(int side, int limit);

// Fills the bound texture from the bytes of a bitmap file, as
// loadPowerOfTwoTexture does, with the given formats of the implementation.
bool fillPowerOfTwoTexture(std::span<const std::uint8_t> file, const GlPixelFormats& formats);
