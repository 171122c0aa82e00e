// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

// The program's pictures, named by their SVG resource (":/assets/name.svg"). Where the toolkit
// has its SVG module they are drawn from SVG (ui/picture_svg.cpp); elsewhere the build renders
// each one at every quarter step of the device pixel ratio from 1 to 3 and the picture is drawn
// from the raster of the painter's ratio or, between steps, from the next larger one smoothly
// scaled down (ui/picture_raster.cpp).
namespace gui {

// The picture's own size in logical pixels; empty when there is no such picture.
QSize pictureSize(const QString &source);

// Draws the picture into target (logical pixels) of a painter on an image whose device pixel
// ratio is ratio. Returns false, drawing nothing, when there is no such picture.
bool drawPicture(QPainter &painter, const QString &source, const QRectF &target, qreal ratio);

} // namespace gui
