// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/crispstyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace gui {
namespace {

qreal ratioOf(const QPainter *painter)
{
    const QPaintDevice *device = painter->device();
    return device ? device->devicePixelRatio() : 1.0;
}

// Calls `draw` with a copy of `option` whose rectangle is `rect`; the copy keeps the option's own
// type, which the base style reads its details from. False for a type not listed here.
template<typename Draw>
bool withRect(const QStyleOption *option, const QRect &rect, Draw draw)
{
    auto as = [&](auto *typed) {
        using Option = std::remove_cv_t<std::remove_pointer_t<decltype(typed)>>;
        const auto *source = qstyleoption_cast<const Option *>(option);
        if (!source)
            return false;
        Option copy(*source);
        copy.rect = rect;
        draw(static_cast<const QStyleOption *>(&copy));
        return true;
    };
    switch (option->type) {
    case QStyleOption::SO_Default:
        return as(static_cast<const QStyleOption *>(nullptr));
    case QStyleOption::SO_Frame:
        return as(static_cast<const QStyleOptionFrame *>(nullptr));
    case QStyleOption::SO_FocusRect:
        return as(static_cast<const QStyleOptionFocusRect *>(nullptr));
    case QStyleOption::SO_Button:
        return as(static_cast<const QStyleOptionButton *>(nullptr));
    case QStyleOption::SO_MenuItem:
        return as(static_cast<const QStyleOptionMenuItem *>(nullptr));
    case QStyleOption::SO_Slider:
        return as(static_cast<const QStyleOptionSlider *>(nullptr));
    case QStyleOption::SO_ComboBox:
        return as(static_cast<const QStyleOptionComboBox *>(nullptr));
    case QStyleOption::SO_GroupBox:
        return as(static_cast<const QStyleOptionGroupBox *>(nullptr));
    default:
        return false;
    }
}

// Draws the base style's element on whole device pixels when the element has no text.
template<typename Draw>
bool drawCrisp(QPainter *painter, const QStyleOption *option, Draw draw)
{
    if (!fractionalRatio(painter) || option->rect.isEmpty())
        return false;
    bool known = true;
    paintOnDevicePixels(painter, option->rect, [&](QPainter *p, const QRect &rect) {
        if (p == painter) // not snapped after all
            known = false;
        else
            known = withRect(option, rect, [&](const QStyleOption *moved) { draw(moved, p); });
    });
    return known;
}

QString chosenStyleName()
{
    const QStyle *current = QApplication::style();
    if (const auto *proxy = qobject_cast<const QProxyStyle *>(current))
        current = proxy->baseStyle();
    return current ? current->name() : QString();
}

} // namespace

bool fractionalRatio(const QPainter *painter)
{
    const qreal ratio = ratioOf(painter);
    return std::abs(ratio - std::round(ratio)) > 1e-3;
}

void paintOnDevicePixels(QPainter *painter, const QRect &rect, const ShapePainter &draw)
{
    const QTransform toDevice = painter->deviceTransform();
    if (!fractionalRatio(painter) || toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0
        || toDevice.m22() <= 0 || rect.isEmpty()) {
        draw(painter, rect);
        return;
    }
    // The device pixels the rectangle covers, rounded the way the toolkit rounds a widget's
    // rectangle for its clip: each edge to the nearest pixel boundary.
    const QRectF exact = toDevice.mapRect(QRectF(rect));
    const QRect pixels(QPoint(qRound(exact.left()), qRound(exact.top())),
                       QPoint(qRound(exact.right()) - 1, qRound(exact.bottom()) - 1));
    if (pixels.isEmpty())
        return;
    // The buffer is drawn transposed, x and y swapped, and swapped back below. Under a transform
    // that is more than a scale the base style draws straight into it instead of into its pixmap
    // caches, which it makes at the application's (fractional) ratio and would shrink into the buffer.
    QImage transposed(pixels.height(), pixels.width(), QImage::Format_ARGB32_Premultiplied);
    transposed.fill(Qt::transparent);
    {
        QPainter p(&transposed);
        p.setTransform(QTransform(0, 1, 1, 0, 0, 0));
        p.setFont(painter->font());
        p.setPen(painter->pen());
        p.setBrush(painter->brush());
        draw(&p, QRect(QPoint(0, 0), pixels.size()));
    }
    QImage buffer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < buffer.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(buffer.scanLine(y));
        for (int x = 0; x < buffer.width(); ++x)
            line[x] = reinterpret_cast<const QRgb *>(transposed.constScanLine(x))[y];
    }
    // Copy it pixel for pixel, in device coordinates.
    painter->save();
    painter->setWorldTransform(toDevice.inverted() * painter->worldTransform());
    painter->drawImage(pixels.topLeft(), buffer);
    painter->restore();
}

CrispStyle::CrispStyle()
    : QProxyStyle(QStyleFactory::create(chosenStyleName()))
{
}

void CrispStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    // At whole ratios above 1 the base style draws the plain frame with a pen centred on its edge,
    // which loses half of the top and left line, and the group box frame from a small bitmap
    // stretched unevenly. Both are drawn at ratio 1 and magnified by whole device pixels instead:
    // square lines, exactly the ratio thick on every side.
    const qreal ratio = ratioOf(painter);
    if ((element == PE_Frame || element == PE_FrameGroupBox) && ratio > 1.5 && !fractionalRatio(painter)
        && painter->deviceTransform().type() <= QTransform::TxScale && !option->rect.isEmpty()) {
        QImage buffer(option->rect.size(), QImage::Format_ARGB32_Premultiplied);
        buffer.fill(Qt::transparent);
        {
            QPainter p(&buffer);
            withRect(option, QRect(QPoint(0, 0), option->rect.size()),
                     [&](const QStyleOption *o) { QProxyStyle::drawPrimitive(element, o, &p, widget); });
        }
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawImage(QRectF(option->rect), buffer);
        painter->restore();
        return;
    }
    switch (element) {
    case PE_Frame:
    case PE_FrameDefaultButton:
    case PE_FrameFocusRect:
    case PE_FrameGroupBox:
    case PE_FrameLineEdit:
    case PE_FrameMenu:
    case PE_FrameButtonBevel:
    case PE_FrameButtonTool:
    case PE_PanelButtonCommand:
    case PE_PanelButtonBevel:
    case PE_PanelButtonTool:
    case PE_PanelLineEdit:
    case PE_PanelMenu:
    case PE_PanelMenuBar:
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton:
        if (drawCrisp(painter, option, [&](const QStyleOption *o, QPainter *p) {
                QProxyStyle::drawPrimitive(element, o, p, widget);
            }))
            return;
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void CrispStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    switch (element) {
    case CE_ShapedFrame:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
            frame && frame->frameShape == QFrame::NoFrame)
            return; // nothing to draw
        [[fallthrough]];
    case CE_MenuBarEmptyArea:
        if (drawCrisp(painter, option, [&](const QStyleOption *o, QPainter *p) {
                QProxyStyle::drawControl(element, o, p, widget);
            }))
            return;
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void CrispStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                    const QWidget *widget) const
{
    // A scroll bar carries no text.
    if (control == CC_ScrollBar) {
        if (drawCrisp(painter, option, [&](const QStyleOption *o, QPainter *p) {
                QProxyStyle::drawComplexControl(control, static_cast<const QStyleOptionComplex *>(o), p, widget);
            }))
            return;
    }
    // A closed combo box is a button with an arrow (its text is drawn apart). The base style would
    // draw it whole into a pixmap at the application's ratio, so it is put together here.
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (control == CC_ComboBox && combo && !combo->editable && combo->frame && fractionalRatio(painter)) {
        QStyleOptionButton button;
        button.QStyleOption::operator=(*combo);
        drawPrimitive(PE_PanelButtonCommand, &button, painter, widget);
        QStyleOption arrow(*combo);
        arrow.rect = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
        QProxyStyle::drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int CrispStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        if (qobject_cast<const QAbstractButton *>(widget) && widget->height() > 0)
            return std::min(size, widget->height());
        return size;
    default:
        return size;
    }
}

} // namespace gui
