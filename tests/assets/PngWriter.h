#pragma once

#include <QImage>

#include <string>
#include <vector>

// A minimal PNG encoder for test pictures that Qt's writer does not make:
// 8-bit RGB, optionally Adam7-interlaced, stored without compression.
std::vector<unsigned char> encodePng(const QImage& image, bool interlaced);
