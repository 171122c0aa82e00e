// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRadioButton>

namespace testmode {

// An answer button that takes a click anywhere in its box, not only on the circle and the text:
// on a whiteboard the pupil aims at the whole line of the answer.
class OptionButton : public QRadioButton
{
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;

    // The size the button would ask for with this text in this font.
    QSize hintFor(const QString &text, const QFont &font) const;
    // Whether the text stays on one line inside the button in this font.
    bool fits(const QString &text, const QFont &font) const;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

} // namespace testmode
