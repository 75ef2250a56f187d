#pragma once

#include <cstdint>
#include <span>

// Qt's JPEG and BMP readers return what they found of a file that ends
// early (libjpeg fills the rest with grey), so a cut-off download would
// show as a half-grey picture. These look at the file's own structure.

// True when the JPEG's markers lead from its start marker through every
// segment and scan to an end-of-image marker inside the file. Whatever
// follows that marker (some phones append a video) is not looked at.
bool jpegIsComplete(std::span<const std::uint8_t> file);

// True when an uncompressed BMP (information header of 40 bytes or more)
// is shorter than its pixel offset plus its rows. Other BMPs are not
// judged.
bool bitmapIsCutShort(std::span<const std::uint8_t> file);
