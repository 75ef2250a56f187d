#pragma once

#include <QImage>
#include <QSize>

#include <string>

// The size of the texture for a user's picture of `picture` pixels (as
// shown, upright) on a screen of the given size. The texture is stretched
// over the whole picture quad whatever its shape, and SOIL would stretch it
// to powers of two on the CPU anyway, so each side is a power of two: the
// picture's own side rounded up, but no more than the screen's side along
// that axis needs (the smallest power of two at or above nine tenths of
// it: 1024 for 1080 rows), and never more than 2048.
QSize userPictureTextureSize(QSize picture, int screenWidth, int screenHeight);

// A user's picture decoded by Qt's readers (the system's JPEG and PNG
// libraries), turned upright as its orientation tag says, at the size
// userPictureTextureSize gives (JPEGs are decoded at reduced size). Null
// when the file is missing, empty, not a picture, larger than 16384 pixels
// a side, cut short, or too large to decode.
QImage decodeUserPicture(const std::string& path, int screenWidth, int screenHeight);
