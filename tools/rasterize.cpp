// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Build-time tool: renders an SVG picture to raster files.
//
//   rasterize png  PICTURE.svg SIZE OUT.png      a square PNG (the icon theme's 48 x 48 icon)
//   rasterize square PICTURE.svg SIZE OUT.raw    the picture in a SIZE x SIZE square, as raw pixels
//   rasterize raw  PICTURE.svg SCALE OUT.raw     the picture at SCALE (1, 1.25, 2...) times its own size, as raw
//                                                32-bit pixels behind a 16-byte header ("CGR1",
//                                                width, height, opaque; little endian): opaque 1
//                                                means RGB32, 0 premultiplied ARGB32
//
// Large pictures drawn unscaled (the main window's background) are shipped pre-rendered this
// way, so that start-up copies pixels instead of rendering thousands of paths.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cmath>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc != 5)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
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
