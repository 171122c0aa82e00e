// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFrame>
#include <QPixmap>

namespace gui {

// A picture from an SVG resource, either stretched to the control or drawn unscaled from the
// top left corner. It is rendered at the screen's device pixel ratio, so it stays sharp on any
// screen, and cached until its size or ratio changes. Being a QFrame, it can carry a thin border.
// A picture drawn unscaled that the build pre-rendered at the screen's ratio is shown as it is.
class SvgPicture : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString source READ source WRITE setSource)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)

public:
    explicit SvgPicture(QWidget *parent = nullptr);

    QString source() const { return m_source; }
    void setSource(const QString &source);

    bool stretch() const { return m_stretch; }
    void setStretch(bool stretch);

    // The picture as painted now, at the given ratio (for tests and the gallery).
    QImage render(qreal devicePixelRatio) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_source;
    bool m_stretch = true;
    QPixmap m_cache;
    QSize m_cacheSize;
    qreal m_cacheRatio = 0;
};

} // namespace gui
