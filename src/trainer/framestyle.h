// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/crispstyle.h"

namespace trainer {

// Frames whose caption sits on the frame's top line, a little in from the left, as the trainer's
// layout expects: the controls of a frame are placed from its top edge, and with the caption
// above the line the first row of them would sit on the line.
class CaptionOnLineStyle : public gui::CrispStyle
{
    Q_OBJECT

public:

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
};

} // namespace trainer
