#include "assets/UserPictureDecoding.h"

#include "assets/PictureCompleteness.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int maxSourceSide = 16384;
constexpr int maxTextureSide = 2048;
// Room for the largest picture that is decoded whole (PNG and BMP readers
// cannot scale while decoding): 16384 x 16384 at 4 bytes.
constexpr int allocationLimitMegabytes = 1024;

// Whether the file holds the whole picture its header promises.
bool complete(const std::string& path, const QByteArray& format) {
    if (format != "jpeg" && format != "bmp") return true;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const uchar* mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr;
    if (!mapped) return false;
    const std::span<const std::uint8_t> bytes(mapped, std::size_t(file.size()));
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

}  // namespace

QSize userPictureTextureSize(QSize picture, int screenWidth, int screenHeight) {
    return {std::min(powerOfTwoAtLeast(picture.width()), axisLimit(screenWidth)),
            std::min(powerOfTwoAtLeast(picture.height()), axisLimit(screenHeight))};
}

QImage decodeUserPicture(const std::string& path, int screenWidth, int screenHeight) {
    QImageReader::setAllocationLimit(allocationLimitMegabytes);
    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(true);  // phone photos are stored turned
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > maxSourceSide ||
        size.height() > maxSourceSide)
        return {};
    // The target is upright; the reader scales the picture as stored,
    // before turning it.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize shown = turned ? size.transposed() : size;
    const QSize target = userPictureTextureSize(shown, screenWidth, screenHeight);
    const QSize stored = turned ? target.transposed() : target;
    if (stored != size) reader.setScaledSize(stored);

    // Qt's JPEG and BMP readers fill in what a cut-off file lacks.
    if (!complete(path, reader.format())) return {};
    return reader.read();
}
