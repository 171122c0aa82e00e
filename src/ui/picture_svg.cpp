// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures drawn from SVG at run time.
#include "ui/picture.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>

namespace gui {
namespace {

// One parsed renderer per resource, shared by every picture that shows it.
QSvgRenderer *rendererFor(const QString &source)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    auto it = renderers.find(source);
    if (it == renderers.end())
        it = renderers.insert(source, std::make_shared<QSvgRenderer>(source));
    return it->get();
}

} // namespace

QSize pictureSize(const QString &source)
{
    QSvgRenderer *renderer = rendererFor(source);
    return renderer->isValid() ? renderer->defaultSize() : QSize();
}

bool drawPicture(QPainter &painter, const QString &source, const QRectF &target, qreal ratio)
{
    Q_UNUSED(ratio) // the painter draws the paths at its device's ratio
    QSvgRenderer *renderer = rendererFor(source);
    if (!renderer->isValid())
        return false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer->render(&painter, target);
    painter.restore();
    return true;
}

} // namespace gui
