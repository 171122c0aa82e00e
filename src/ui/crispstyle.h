// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>
#include <QRect>

#include <functional>

class QPainter;

namespace gui {

// Draws a frame-like shape so that its edges fall on whole device pixels. At a fractional device
// pixel ratio (1.25, 1.5, ...) a control's edges lie between device pixels, and lines one logical
// pixel wide come out blurred, two device pixels on one side and one on the other, or clipped
// away at the right and bottom. Here `draw` paints at ratio 1 into a buffer whose pixels are the
// device pixels that `rect` covers on screen (rounded as the toolkit rounds the widget's own
// rectangle, so no edge falls outside it), and the buffer is copied pixel for pixel: the shape's
// lines are one device pixel wide, crisp, and the same on every side, as at ratio 1.
// At a whole ratio, or under a rotating transform, `draw` paints directly with `rect` as given.
using ShapePainter = std::function<void(QPainter *painter, const QRect &rect)>;
void paintOnDevicePixels(QPainter *painter, const QRect &rect, const ShapePainter &draw);

// Whether the painter paints at a device pixel ratio that is not a whole number.
bool fractionalRatio(const QPainter *painter);

// The program's style: the platform's style with its frames, panels, boxes, lines, scroll bars
// and indicators drawn through paintOnDevicePixels, so that at fractional ratios every edge is
// whole and as thick as its opposite edge. Texts and pictures are drawn as the base style draws
// them. At ratio 1 it draws exactly what the base style draws; at ratios 2 and 3 only the plain
// and the group box frames differ, drawn at ratio 1 and magnified by whole pixels so that they
// too are even. A style that derives from it (the trainer's frames) keeps all of this.
class CrispStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Wraps a new instance of the style the application has chosen (Fusion unless told otherwise).
    CrispStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    // An option button or check box lower than the base style's indicator gets an indicator as
    // high as the control, so that its circle or box is drawn whole instead of cut at the bottom.
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};

} // namespace gui
