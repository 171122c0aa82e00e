// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testmode/optionbutton.h"

#include <QStyle>
#include <QStyleOptionButton>

namespace testmode {

QSize OptionButton::hintFor(const QString &text, const QFont &font) const
{
    // As QRadioButton::sizeHint, for a font that need not be the button's own.
    ensurePolished();
    QStyleOptionButton option;
    initStyleOption(&option);
    option.fontMetrics = QFontMetrics(font, this);
    option.text = text;
    const QSize textSize = style()->itemTextRect(option.fontMetrics, QRect(), Qt::TextShowMnemonic, false, text).size();
    return style()->sizeFromContents(QStyle::CT_RadioButton, &option, textSize, this);
}

bool OptionButton::fits(const QString &text, const QFont &font) const
{
    const QSize hint = hintFor(text, font);
    return hint.width() <= width() && hint.height() <= height();
}

} // namespace testmode
