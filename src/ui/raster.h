#pragma once

#include <QImage>
#include <QString>

namespace gui {

// Reads a picture that the build pre-rendered from SVG into a resource: 32-bit pixels behind a
// 16-byte header ("CGR1", width, height, 1 if opaque; little endian), stored plain or
// compressed. Returns a null image when there is no such resource or it is malformed.
QImage readRaster(const QString &resourcePath);

} // namespace gui
