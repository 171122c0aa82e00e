// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trainer/framestyle.h"

#include <QPainter>
#include <qdrawutil.h>
#include <QStyleOptionGroupBox>

namespace trainer {

// Lays out and paints a captioned group box with its caption set into the frame's top line, and
// leaves every other control, and any group box without a caption, to CrispStyle. subControlRect
// places the frame half a caption height down, the caption six pixels in from the left across the
// top edge, and the contents below the full caption height. drawComplexControl asks subControlRect
// for the same rectangles, so the painting always matches the layout. The frame is drawn with the
// caption's rectangle clipped out, and the caption text is then drawn into that gap.
QRect CaptionOnLineStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                                         const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != CC_GroupBox || !box || box->text.isEmpty())
        return CrispStyle::subControlRect(control, option, sub, widget);

    const QFontMetrics metrics = option->fontMetrics;
    const int captionHeight = metrics.height();
    switch (sub) {
    case SC_GroupBoxFrame:
        return option->rect.adjusted(0, captionHeight / 2, 0, 0);
    case SC_GroupBoxLabel: {
        // The extra 4 px leave a 2 px gap on each side of the text, because drawComplexControl
        // draws the text 2 px in from the caption's left.
        const int width = metrics.horizontalAdvance(box->text) + 4;
        return QRect(option->rect.left() + 6, option->rect.top(), width, captionHeight);
    }
    case SC_GroupBoxContents:
        // The contents start below the whole caption and stay inside the 1 px frame on the other
        // three sides.
        return option->rect.adjusted(1, captionHeight, -1, -1);
    default:
        return CrispStyle::subControlRect(control, option, sub, widget);
    }
}

void CaptionOnLineStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                            QPainter *painter, const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != CC_GroupBox || !box || box->text.isEmpty()) {
        CrispStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
    const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);

    // An etched line, broken where the caption stands.
    painter->save();
    // Clipping out the caption keeps the line from being drawn under the text. save() and
    // restore() undo the clip before the text is drawn.
    painter->setClipRegion(QRegion(option->rect) - caption);
    // Filled bands rather than a pen, which at ratios above 1 is centred on the edge and loses its
    // outer half on the top and left.
    gui::paintOnDevicePixels(painter, frame, [&](QPainter *p, const QRect &r) {
        // The dark outline sits one pixel up and left and the light outline one pixel down and
        // right. Together they give the etched double line.
        qDrawPlainRect(p, r.adjusted(0, 0, -1, -1), option->palette.color(QPalette::Dark));
        qDrawPlainRect(p, r.adjusted(1, 1, 0, 0), option->palette.color(QPalette::Light));
    });
    painter->restore();

    // TextShowMnemonic underlines an access-key letter in the caption. The text is drawn greyed
    // when the box is not enabled.
    drawItemText(painter, caption.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                 option->palette, option->state & State_Enabled, box->text, QPalette::WindowText);
}

} // namespace trainer
