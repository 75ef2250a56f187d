#pragma once

#include <QImage>

#include <string>

// A minimal GIF encoder for test pictures (Qt reads GIF but cannot write
// it): one frame, a global palette of the picture's colours (at most 256),
// LZW codes of 9 bits with a clear code often enough that the table never
// grows: valid, if not small.
std::string encodeGif(const QImage& image);
