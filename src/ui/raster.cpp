// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/raster.h"

#include <QResource>
#include <QSysInfo>
#include <QtEndian>

#include <cstring>

namespace gui {

QImage readRaster(const QString &resourcePath)
{
    QByteArray bytes;
    // The linked-in list is searched first, entry by entry, up to the entry whose path is null.
    // fromRawData wraps the linked bytes without copying them, so they must stay valid for as long
    // as any image uses them.
    for (const EmbeddedRaster *embedded = embeddedRasters; embedded->path; ++embedded) {
        if (resourcePath == QLatin1String(embedded->path)) {
            bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(embedded->begin),
                                            qsizetype(embedded->end - embedded->begin));
            break;
        }
    }
    // A null array means no linked-in entry matched, so the resource system is asked instead.
    if (bytes.isNull()) {
        const QResource resource(resourcePath);
        if (!resource.isValid())
            return {};
        bytes = resource.uncompressedData(); // no copy when stored plain
    }
    // Anything shorter than the 16-byte header cannot be a raster.
    if (bytes.size() < 16)
        return {};
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    quint32 header[4];
    // The header is copied out with memcpy, so it is read even from an unaligned address.
    std::memcpy(header, data, sizeof header);
    // Width and height are widened to 64 bits so that width * height * 4 cannot overflow. For
    // example, a 100x50 raster must be exactly 100 * 50 * 4 + 16 = 20016 bytes.
    const qint64 width = qFromLittleEndian(header[1]);
    const qint64 height = qFromLittleEndian(header[2]);
    // Only a flag of exactly 1 marks a raster as opaque. Any other value gives the premultiplied
    // alpha format.
    const bool opaque = qFromLittleEndian(header[3]) == 1;
    if (std::memcmp(data, "CGR1", 4) != 0 || width <= 0 || height <= 0 || width * height * 4 + 16 != bytes.size())
        return {};
    const QImage::Format format = opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    const uchar *pixels = data + 16;
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        // The pixels are already in the image's layout: the image uses them where they are,
        // in the resource itself or in the unpacked copy, which it then keeps alive.
        if (quintptr(pixels) % alignof(quint32) == 0) {
            // A detached array holds the only reference to its buffer, such as a freshly unpacked
            // copy. That buffer moves to the heap, and the image's cleanup function deletes it.
            // Otherwise the bytes stay where they are, in the resource or the linked-in data.
            if (bytes.isDetached()) {
                auto *owner = new QByteArray(std::move(bytes));
                return QImage(reinterpret_cast<uchar *>(owner->data()) + 16, int(width), int(height), width * 4,
                              format, [](void *info) { delete static_cast<QByteArray *>(info); }, owner);
            }
            // This image does not own its pixels. Because it is built from a const pointer, any
            // write makes the image copy them first.
            return QImage(pixels, int(width), int(height), width * 4, format);
        }
    }
    // On a big-endian system, or when the pixels are not aligned for 32-bit access, the pixels are
    // copied row by row into an image that owns them. On big-endian systems each 32-bit word is
    // then swapped from little endian.
    QImage image(int(width), int(height), format);
    const size_t lineBytes = size_t(width) * 4;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        std::memcpy(line, pixels + qsizetype(y) * qsizetype(lineBytes), lineBytes);
        if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
            for (int x = 0; x < image.width(); ++x)
                line[x] = qFromLittleEndian(line[x]);
        }
    }
    return image;
}

QString rasterPath(const QString &source, double ratio)
{
    if (!source.startsWith(QLatin1String(":/")) || !source.endsWith(QLatin1String(".svg")))
        return {};
    return QStringLiteral(":/raster/") + source.mid(2).chopped(4) + QStringLiteral("@%1x.raw").arg(ratio);
}

} // namespace gui
