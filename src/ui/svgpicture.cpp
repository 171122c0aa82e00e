#include "ui/svgpicture.h"

#include <QHash>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <QtEndian>

#include <cmath>
#include <cstring>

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

// The build ships some pictures pre-rendered at whole device pixel ratios (":/assets/x.svg" ->
// ":/raster/assets/x@2x.raw", raw premultiplied ARGB32 behind a 16-byte header). Returns a null
// image when there is none for this picture and ratio.
QImage prerendered(const QString &source, qreal devicePixelRatio)
{
    const qreal whole = std::round(devicePixelRatio);
    if (!source.startsWith(QLatin1String(":/")) || !source.endsWith(QLatin1String(".svg"))
        || std::abs(devicePixelRatio - whole) > 1e-6 || whole < 1)
        return {};
    const QString path = QStringLiteral(":/raster/") + source.mid(2).chopped(4)
        + QStringLiteral("@%1x.raw").arg(int(whole));
    const QResource resource(path);
    if (!resource.isValid())
        return {};
    const QByteArray bytes = resource.uncompressedData();
    if (bytes.size() < 16)
        return {};
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    quint32 header[4];
    std::memcpy(header, data, sizeof header);
    const int width = int(qFromLittleEndian(header[1]));
    const int height = int(qFromLittleEndian(header[2]));
    if (std::memcmp(data, "CGR1", 4) != 0 || qint64(width) * height * 4 + 16 != bytes.size())
        return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        std::memcpy(line, data + 16 + qsizetype(y) * width * 4, size_t(width) * 4);
        if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
            for (int x = 0; x < width; ++x)
                line[x] = qFromLittleEndian(line[x]);
        }
    }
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
