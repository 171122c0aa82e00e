#include "ui/svgpicture.h"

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
    QSvgRenderer *renderer = rendererFor(m_source);
    if (!renderer->isValid())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target = m_stretch ? QRectF(QPointF(0, 0), area.size())
                                    : QRectF(QPointF(0, 0), renderer->defaultSize());
    renderer->render(&painter, target);
    return image;
}

void SvgPicture::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event); // the border, if any
    const qreal ratio = devicePixelRatioF();
    const QSize wanted = contentsRect().size() * ratio;
    if (m_cache.isNull() || m_cache.size() != wanted || !qFuzzyCompare(m_cache.devicePixelRatio(), ratio))
        m_cache = QPixmap::fromImage(render(ratio));
    QPainter painter(this);
    painter.drawPixmap(contentsRect().topLeft(), m_cache);
}

} // namespace gui
