#include "ui/raster.h"

#include <QResource>
#include <QSysInfo>
#include <QtEndian>

#include <cstring>

namespace gui {

QImage readRaster(const QString &resourcePath)
{
    const QResource resource(resourcePath);
    if (!resource.isValid())
        return {};
    const QByteArray bytes = resource.uncompressedData(); // no copy when stored plain
    if (bytes.size() < 16)
        return {};
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    quint32 header[4];
    std::memcpy(header, data, sizeof header);
    const qint64 width = qFromLittleEndian(header[1]);
    const qint64 height = qFromLittleEndian(header[2]);
    const bool opaque = qFromLittleEndian(header[3]) == 1;
    if (std::memcmp(data, "CGR1", 4) != 0 || width <= 0 || height <= 0 || width * height * 4 + 16 != bytes.size())
        return {};
    QImage image(int(width), int(height), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    const size_t lineBytes = size_t(width) * 4;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        std::memcpy(line, data + 16 + qsizetype(y) * qsizetype(lineBytes), lineBytes);
        if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
            for (int x = 0; x < image.width(); ++x)
                line[x] = qFromLittleEndian(line[x]);
        }
    }
    return image;
}

} // namespace gui
