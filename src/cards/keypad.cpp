// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cards/keypad.h"

#include <climits>

namespace cards::keypad {

bool isField(int field)
{
    return field >= firstField && field <= lastField;
}

int fieldLimit(int field)
{
    // The scratch line has no practical limit; withKey's left(INT_MAX) then keeps the whole text.
    if (field == scratchField)
        return INT_MAX;
    if (field == problemAnswerField)
        return 5;
    // Every other number, whether a solution line or an equation's answer line, holds up to 17
    // characters.
    return 17;
}

QChar keyCharacter(int index)
{
    // Digits come by offset from '0': index 7 gives '7'.
    if (index >= 0 && index <= 9)
        return QChar(u'0' + index);
    switch (index) {
    case 10: return u'(';
    case 11: return u')';
    case 12: return u':';
    case 13: return QChar(0x00B7); // the middle dot of multiplication
    case 14: return u'-';
    case 15: return u'+';
    case 16: return u'x';
    case 17: return u'=';
    default:
        // An index outside 0..17 yields a null QChar.
        return {};
    }
}

QString withKey(const QString &text, QChar character, int limit)
{
    return (text + character).left(limit);
}

QString withoutLast(const QString &text)
{
    // chopped needs at least as many characters as it removes, so an empty text chops none.
    return text.chopped(text.isEmpty() ? 0 : 1);
}

int nextField(int field)
{
    const int next = field + 1;
    // For example, 13 gives 14, which is past the last field, so the result is 2.
    return next > lastField ? firstField : next;
}

} // namespace cards::keypad
