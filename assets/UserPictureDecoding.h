#pragma once

#include <QImage>

#include <string>

// A user's picture decoded by Qt's readers (the system's JPEG and PNG
// libraries), turned upright as its orientation tag says, and scaled down
// so that neither side exceeds `sideLimit` (JPEGs are decoded at reduced
// size). Null when the file is missing, empty, not a picture, larger than
// 16384 pixels a side, cut short, or too large to decode.
QImage decodeUserPicture(const std::string& path, int sideLimit);
