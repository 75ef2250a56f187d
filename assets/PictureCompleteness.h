#pragma once

#include <cstdint>
#include <span>

// Qt's JPEG, BMP and GIF readers return what they found of a file that ends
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

// True when a GIF holds its first picture whole: the blocks from the header
// through that picture's last data block lie inside the file. Qt shows only
// the first frame, so what follows is not looked at.
bool gifFirstFrameIsComplete(std::span<const std::uint8_t> file);
