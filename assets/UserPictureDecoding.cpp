#include "assets/UserPictureDecoding.h"

#include "assets/PictureCompleteness.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr int maxSourceSide = 16384;
constexpr int maxTextureSide = 2048;
// Room for the largest picture that is decoded whole (PNG and BMP readers
// cannot scale while decoding): 16384 x 16384 at 4 bytes.
constexpr int allocationLimitMegabytes = 1024;

// Whether the file holds the whole picture its header promises.
bool complete(const std::string& path, const QByteArray& format) {
    if (format != "jpeg" && format != "bmp" && format != "gif") return true;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const uchar* mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr;
    if (!mapped) return false;
    const std::span<const std::uint8_t> bytes(mapped, std::size_t(file.size()));
    if (format == "gif") return gifFirstFrameIsComplete(bytes);
    return format == "jpeg" ? jpegIsComplete(bytes) : !bitmapIsCutShort(bytes);
}

int powerOfTwoAtLeast(std::int64_t side) {
    int p = 1;
    while (p < side && p < maxTextureSide) p *= 2;
    return p;
}

// The texture side along a screen axis of `pixels`; an unknown screen
// (0) allows the most.
int axisLimit(int pixels) {
    return pixels > 0 ? powerOfTwoAtLeast(std::int64_t(pixels) * 9 / 10) : maxTextureSide;
}

// SOIL takes rows without padding; Qt pads them to 4 bytes, which only
// pictures 1 or 2 pixels wide need.
const unsigned char* packedRows(const QImage& image, int channels, std::vector<unsigned char>& copy) {
    const std::size_t rowBytes = std::size_t(image.width()) * channels;
    if (std::size_t(image.bytesPerLine()) == rowBytes) return image.constBits();
    copy.resize(rowBytes * image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(copy.data() + rowBytes * y, image.constScanLine(y), rowBytes);
    return copy.data();
}

}  // namespace

QSize userPictureTextureSize(QSize picture, int screenWidth, int screenHeight) {
    return {std::min(powerOfTwoAtLeast(picture.width()), axisLimit(screenWidth)),
            std::min(powerOfTwoAtLeast(picture.height()), axisLimit(screenHeight))};
}

QRect centredCrop(QSize picture, double aspect) {
    const int w = picture.width(), h = picture.height();
    if (!(aspect > 0) || w <= 0 || h <= 0) return QRect(QPoint(0, 0), picture);
    if (double(w) / h > aspect) {
        const int width = std::clamp(int(std::lround(h * aspect)), 1, w);
        return {(w - width) / 2, 0, width, h};
    }
    const int height = std::clamp(int(std::lround(w / aspect)), 1, h);
    return {0, (h - height) / 2, w, height};
}

QImage decodeUserPicture(const std::string& path, int screenWidth, int screenHeight) {
    return decodeUserPicture(path, screenWidth, screenHeight, 0);
}

QImage decodeUserPicture(const std::string& path, int screenWidth, int screenHeight, double aspect) {
    // Pictures decode on several threads; the limit is Qt's one global.
    static std::once_flag limitSet;
    std::call_once(limitSet, [] { QImageReader::setAllocationLimit(allocationLimitMegabytes); });
    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(true);  // phone photos are stored turned
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > maxSourceSide ||
        size.height() > maxSourceSide)
        return {};
    // The target is upright; the reader scales and cuts the picture as
    // stored, before turning it. A centred cut stays centred when turned or
    // mirrored.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QRect crop = centredCrop(size, turned && aspect > 0 ? 1 / aspect : aspect);
    const QSize shown = turned ? crop.size().transposed() : crop.size();
    const QSize target = userPictureTextureSize(shown, screenWidth, screenHeight);
    const QSize stored = turned ? target.transposed() : target;
    if (crop.size() == size) {
        if (stored != size) reader.setScaledSize(stored);
    } else {
        // The whole picture scaled so that its centred cut comes out at the
        // texture's size: JPEGs then decode at reduced size, and only the
        // cut is kept.
        auto along = [](int whole, int side, int cut) {
            return std::max(side, int(std::lround(double(whole) * side / cut)));
        };
        const QSize scaled(along(size.width(), stored.width(), crop.width()),
                           along(size.height(), stored.height(), crop.height()));
        reader.setScaledSize(scaled);
        reader.setScaledClipRect(QRect(QPoint((scaled.width() - stored.width()) / 2,
                                              (scaled.height() - stored.height()) / 2),
                                       stored));
    }

    // Qt's JPEG, BMP and GIF readers fill in what a cut-off file lacks.
    if (!complete(path, reader.format())) return {};
    return reader.read();
}

QImage uploadablePicture(const QImage& picture) {
    if (picture.isNull()) return {};
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_RGBA8888
                                                             : QImage::Format_RGB888);
}

TextureLevels userPictureLevels(const QImage& picture, bool compress) {
    const QImage image = uploadablePicture(picture);
    if (image.isNull()) return {};
    const int channels = image.hasAlphaChannel() ? 4 : 3;
    std::vector<unsigned char> copy;
    return makeTextureLevels(packedRows(image, channels, copy), image.width(), image.height(), channels,
                             compress);
}
