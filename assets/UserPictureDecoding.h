#pragma once

#include "assets/TextureLevels.h"

#include <QImage>
#include <QRect>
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

// The centred part of a picture of `picture` pixels with the proportions
// `aspect` (width over height); the whole picture for an aspect of 0 or
// less.
QRect centredCrop(QSize picture, double aspect);

// The same decoding, of the centred part of the picture that has the
// background surface's proportions `aspect` (width over height): the
// surface stretches the texture over itself, so a picture of other
// proportions would show faces and horizons stretched. Large JPEGs are
// decoded at reduced size before the cut, so memory stays near the
// texture's size.
QImage decodeUserPicture(const std::string& path, int screenWidth, int screenHeight, double aspect);

// The picture as SOIL takes it: 8-bit RGB, or RGBA when it has alpha.
QImage uploadablePicture(const QImage& picture);

// The texture SOIL would make of the picture (mipmaps, Y inverted,
// NTSC-safe colours, DXT when `compress`), ready for uploadTextureLevels;
// empty for a null picture. The slow part of a picture's upload, for a
// worker thread.
TextureLevels userPictureLevels(const QImage& picture, bool compress);
