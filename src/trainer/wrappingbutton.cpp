// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trainer/wrappingbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace trainer {

// Paints a push button in two passes. First the style draws the bevel and focus frame from the
// button's option with its text removed. Then the caption is drawn centred and word-wrapped inside
// the style's contents rectangle, greyed when the button is disabled. Only the option's copy of
// the text is cleared, so text() still returns the caption.
WrappingButton::WrappingButton(QWidget *parent)
    : QPushButton(parent)
{
}

void WrappingButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option); // the bevel and the focus frame

    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), caption,
                         QPalette::ButtonText);
}

} // namespace trainer
