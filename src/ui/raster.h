// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

namespace gui {

// Reads a picture that the build pre-rendered from SVG into a resource: 32-bit pixels behind a
// 16-byte header ("CGR1", width, height, 1 if opaque; little endian), stored plain or
// compressed, or linked into the program under that resource path (embeddedRasters). A plain
// one is used where it lies, without a copy. Returns a null image when there is no such
// resource or it is malformed.
QImage readRaster(const QString &resourcePath);

// Where the build puts a picture pre-rendered at a device pixel ratio, a quarter step:
// ":/assets/x.svg" at 1.25 -> ":/raster/assets/x@1.25x.raw". Empty for a source that is no
// SVG resource.
QString rasterPath(const QString &source, double ratio);

// Pictures the build links in as they are, found by the resource path they would otherwise
// have; the list ends with an entry whose path is null.
struct EmbeddedRaster {
    const char *path;
    const unsigned char *begin;
    const unsigned char *end;
};
extern const EmbeddedRaster embeddedRasters[];

} // namespace gui
