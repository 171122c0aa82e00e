// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/circleshape.h"

#include <QPainter>

namespace gui {

CircleShape::CircleShape(QWidget *parent)
    : QWidget(parent)
{
}

void CircleShape::setFillColor(const QColor &color)
{
    // An unchanged colour returns early, so setting the same colour again schedules no repaint.
    if (color == m_fill)
        return;
    m_fill = color;
    update();
}

void CircleShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.setBrush(m_fill);
    // One less than the shorter side keeps the outline inside the widget; a 20 by 30 widget gets
    // side 19, drawn at x 0.5, y 5.5.
    const int side = qMin(width(), height()) - 1;
    painter.drawEllipse(QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side));
}

} // namespace gui
