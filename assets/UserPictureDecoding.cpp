#include "assets/UserPictureDecoding.h"

#include "assets/PictureCompleteness.h"

#include <QFile>
#include <QImageReader>

namespace {

constexpr int maxSourceSide = 16384;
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

}  // namespace

QImage decodeUserPicture(const std::string& path, int sideLimit) {
    QImageReader::setAllocationLimit(allocationLimitMegabytes);
    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(true);  // phone photos are stored turned
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > maxSourceSide ||
        size.height() > maxSourceSide)
        return {};
    if (size.width() > sideLimit || size.height() > sideLimit)
        reader.setScaledSize(
            size.scaled(sideLimit, sideLimit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));

    // Qt's JPEG and BMP readers fill in what a cut-off file lacks.
    if (!complete(path, reader.format())) return {};
    return reader.read();
}
