// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/svgpicture.h"

#include "ui/picture.h"
#include "ui/raster.h"

#include <QPainter>
#include <QPixmapCache>

#include <cmath>

namespace gui {
namespace {

// The build ships some pictures pre-rendered at the usual device pixel ratios, whole and in
// quarter steps (rasterPath). Returns an empty path when the ratio is not such a step.
QString exactRasterPath(const QString &source, qreal devicePixelRatio)
{
    const qreal quarter = std::round(devicePixelRatio * 4) / 4;
    if (std::abs(devicePixelRatio - quarter) > 1e-6 || quarter < 1)
        return {};
    return rasterPath(source, quarter);
}

QImage prerendered(const QString &source, qreal devicePixelRatio)
{
    const QString path = exactRasterPath(source, devicePixelRatio);
    if (path.isEmpty())
        return {};
    QImage image = readRaster(path);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace

SvgPicture::SvgPicture(QWidget *parent)
    : QFrame(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void SvgPicture::setSource(const QString &source)
{
    if (source == m_source)
        return;
    m_source = source;
    m_cache = QPixmap();
    update();
}

void SvgPicture::setStretch(bool stretch)
{
    if (stretch == m_stretch)
        return;
    m_stretch = stretch;
    m_cache = QPixmap();
    update();
}

QImage SvgPicture::render(qreal devicePixelRatio) const
{
    const QRect area = contentsRect();
    QImage image(area.size() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    if (m_source.isEmpty())
        return image;
    if (!m_stretch) {
        const QImage raster = prerendered(m_source, devicePixelRatio);
        if (!raster.isNull()) {
            QPainter painter(&image);
            painter.drawImage(QPointF(0, 0), raster);
            return image;
        }
    }
    const QSize own = m_stretch ? QSize() : pictureSize(m_source);
    if (!m_stretch && own.isEmpty())
        return image;
    QPainter painter(&image);
    drawPicture(painter, m_source, QRectF(QPointF(0, 0), m_stretch ? QSizeF(area.size()) : QSizeF(own)), devicePixelRatio);
    return image;
}

void SvgPicture::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event); // the border, if any
    const qreal ratio = devicePixelRatioF();
    const QSize size = contentsRect().size();
    if (m_cache.isNull() || m_cacheSize != size || !qFuzzyCompare(m_cacheRatio, ratio)) {
        // A picture drawn unscaled that the build pre-rendered opaque becomes the cache as it is.
        QImage raster = m_stretch ? QImage() : prerendered(m_source, ratio);
        if (!raster.isNull() && !raster.hasAlphaChannel()) {
            m_cache = QPixmap::fromImage(std::move(raster));
        } else {
            // Drawing an SVG takes milliseconds; a window opened again, or another window showing
            // the same picture at the same size, takes it from the application's pixmap cache.
            const QString key = QStringLiteral("gui::SvgPicture|%1|%2x%3|%4|%5")
                                    .arg(m_source)
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(ratio)
                                    .arg(int(m_stretch));
            if (!QPixmapCache::find(key, &m_cache)) {
                m_cache = QPixmap::fromImage(render(ratio));
                QPixmapCache::insert(key, m_cache);
            }
        }
        m_cacheSize = size;
        m_cacheRatio = ratio;
    }
    QPainter painter(this);
    painter.drawPixmap(contentsRect().topLeft(), m_cache);
}

} // namespace gui
