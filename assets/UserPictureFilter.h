#pragma once

// The file dialog's filter for the user's pictures: JPEG, BMP and PNG, then
// WebP, TIFF and GIF (its first frame). Each entry is its caption, then
// the patterns Qt matches; shown with QFileDialog::HideNameFilterDetails,
// only the captions appear.
inline constexpr char kUserPictureFilter[] =
    "(*.jpg;*.bmp;*.png) (*.jpg *.jpeg *.bmp *.png);;"
    "(*.webp;*.tif;*.tiff;*.gif) (*.webp *.tif *.tiff *.gif)";
