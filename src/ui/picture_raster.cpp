// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures drawn from the rasters the build renders at every quarter step of the device
// pixel ratio from 1 to 3 (":/assets/x.svg" -> ":/raster/assets/x@1.25x.raw").
#include "ui/picture.h"

#include "ui/raster.h"

#include <QPainter>

#include <array>
#include <cmath>

namespace gui {
namespace {

constexpr std::array<double, 9> kSteps{1, 1.25, 1.5, 1.75, 2, 2.25, 2.5, 2.75, 3};

} // namespace

QSize pictureSize(const QString &source)
{
    // The raster at ratio 1 is the picture at its own size (used where it lies, not copied).
    return readRaster(rasterPath(source, 1)).size();
}

bool drawPicture(QPainter &painter, const QString &source, const QRectF &target, qreal ratio)
{
    const QSize own = pictureSize(source);
    if (own.isEmpty() || target.isEmpty())
        return false;
    // The device pixels to fill, and the smallest raster that has at least as many both ways;
    // past the largest step the largest one is scaled up.
    const QSize wanted(qMax(1, int(std::lround(target.width() * ratio))), qMax(1, int(std::lround(target.height() * ratio))));
    double chosen = kSteps.back();
    for (double step : kSteps) {
        if (std::lround(own.width() * step) >= wanted.width() && std::lround(own.height() * step) >= wanted.height()) {
            chosen = step;
            break;
        }
    }
    QImage raster = readRaster(rasterPath(source, chosen));
    if (raster.isNull())
        return false;
    if (raster.size() != wanted)
        raster = raster.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    raster.setDevicePixelRatio(ratio);
    painter.drawImage(target.topLeft(), raster);
    return true;
}

} // namespace gui
