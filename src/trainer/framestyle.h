#pragma once

#include <QProxyStyle>

namespace trainer {

// Frames whose caption sits on the frame's top line, a little in from the left, as the trainer's
// layout expects: the controls of a frame are placed from its top edge, and with the caption
// above the line the first row of them would sit on the line.
class CaptionOnLineStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
};

} // namespace trainer
