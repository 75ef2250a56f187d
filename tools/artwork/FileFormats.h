#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

// The two file formats the artwork ships in.

// A 24-bit uncompressed Windows bitmap, bottom-up, rows padded to 4 bytes,
// with the image-size field filled in (the program's keyed loader needs it).
std::vector<std::uint8_t> encodeBitmap24(const QImage& image);

// A 16-bit PCM WAV file of interleaved samples.
std::vector<std::uint8_t> encodeWave16(const std::vector<std::int16_t>& samples, int channels,
                                       int sampleRate);
