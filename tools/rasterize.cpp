// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Build-time tool: renders an SVG picture to raster files.
//
//   rasterize png  PICTURE.svg SIZE OUT.png      a square PNG (the icon theme's 48 x 48 icon)
//   rasterize ico  PICTURE.svg SIZES OUT.ico     a Windows icon with a square image of each size
//                                                (comma-separated, at most 256): 32-bit bitmaps,
//                                                PNG at 256 as Windows stores its large icons
//   rasterize square PICTURE.svg SIZE OUT.raw    the picture in a SIZE x SIZE square, as raw pixels
//   rasterize raw  PICTURE.svg SCALE OUT.raw     the picture at SCALE (1, 1.25, 2...) times its own size, as raw
//                                                32-bit pixels behind a 16-byte header ("CGR1",
//                                                width, height, opaque; little endian): opaque 1
//                                                means RGB32, 0 premultiplied ARGB32
//
// Large pictures drawn unscaled (the main window's background) are shipped pre-rendered this
// way, so that start-up copies pixels instead of rendering thousands of paths.
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

QImage renderSquare(QSvgRenderer &renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return image;
}

void put16(QByteArray &out, quint16 value)
{
    value = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&value), 2);
}

void put32(QByteArray &out, quint32 value)
{
    value = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&value), 4);
}

// One image of an icon file: a bottom-up 32-bit BGRA bitmap with its height doubled for the
// 1-bit mask that follows (all zero: the alpha channel decides), or a PNG for 256 pixels.
QByteArray iconImage(const QImage &image)
{
    QByteArray out;
    if (image.width() >= 256) {
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return out;
    }
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    const int width = pixels.width();
    const int height = pixels.height();
    const int maskStride = ((width + 31) / 32) * 4;
    put32(out, 40); // BITMAPINFOHEADER
    put32(out, quint32(width));
    put32(out, quint32(height * 2));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0); // BI_RGB
    put32(out, quint32(width * height * 4 + maskStride * height));
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x)
            put32(out, line[x]); // 0xAARRGGBB is B, G, R, A in little endian
    }
    out.append(QByteArray(maskStride * height, '\0'));
    return out;
}

int writeIcon(QSvgRenderer &renderer, const QString &sizes, const QString &path)
{
    QList<QByteArray> images;
    QList<int> sideLengths;
    for (const QString &text : sizes.split(QLatin1Char(','))) {
        const int size = text.toInt();
        if (size <= 0 || size > 256)
            return 1;
        sideLengths.append(size);
        images.append(iconImage(renderSquare(renderer, size)));
    }
    QByteArray out;
    put16(out, 0);
    put16(out, 1); // an icon
    put16(out, quint16(images.size()));
    quint32 offset = 6 + 16 * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int size = sideLengths[i];
        out.append(char(size >= 256 ? 0 : size)); // 0 stands for 256
        out.append(char(size >= 256 ? 0 : size));
        out.append(char(0)); // no palette
        out.append(char(0));
        put16(out, 1);  // planes
        put16(out, 32); // bits per pixel
        put32(out, quint32(images[i].size()));
        put32(out, offset);
        offset += quint32(images[i].size());
    }
    for (const QByteArray &image : images)
        out.append(image);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size())
        return 1;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 5)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (std::strcmp(argv[1], "ico") == 0) {
        QSvgRenderer renderer(QString::fromLocal8Bit(argv[2]));
        if (!renderer.isValid())
            return 1;
        return writeIcon(renderer, QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    }
    const bool png = std::strcmp(argv[1], "png") == 0;
    const bool square = png || std::strcmp(argv[1], "square") == 0;
    const double number = std::atof(argv[3]);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[2]));
    if (!renderer.isValid() || number <= 0)
        return 1;
    const QSize size = square ? QSize(int(number), int(number)) : renderer.defaultSize() * number;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (square || number == std::floor(number)) {
        renderer.render(&painter, QRectF(QPointF(0, 0), size));
    } else {
        // At a fractional scale the picture is drawn exactly as the program would draw it at
        // that device pixel ratio: its own size, scaled.
        painter.scale(number, number);
        renderer.render(&painter, QRectF(QPointF(0, 0), renderer.defaultSize()));
    }
    painter.end();
    if (png)
        return image.save(QString::fromLocal8Bit(argv[4])) ? 0 : 1;

    QFile out(QString::fromLocal8Bit(argv[4]));
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    bool opaque = true;
    for (int y = 0; y < image.height() && opaque; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width() && opaque; ++x)
            opaque = qAlpha(line[x]) == 255;
    }
    quint32 header[4] = {0, 0, 0, 0};
    std::memcpy(&header[0], "CGR1", 4);
    header[1] = qToLittleEndian(quint32(size.width()));
    header[2] = qToLittleEndian(quint32(size.height()));
    header[3] = qToLittleEndian(quint32(opaque ? 1 : 0));
    out.write(reinterpret_cast<const char *>(header), sizeof header);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const quint32 pixel = qToLittleEndian(line[x]);
            out.write(reinterpret_cast<const char *>(&pixel), 4);
        }
    }
    return out.error() == QFile::NoError ? 0 : 1;
}
