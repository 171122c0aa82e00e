// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/text.h"

#include <cmath>
#include <charconv>
#include <string>

namespace common {

QString spacedForm(qint64 value)
{
    // For example, 7 gives " 7" and -7 gives "-7".
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString plainForm(qint64 value)
{
    return QString::number(value);
}

QString clockText(qint64 elapsedSeconds)
{
    const qint64 minutes = elapsedSeconds / 60;
    // For 125 seconds this gives 2 minutes and 125 - 120 = 5 seconds.
    const qint64 seconds = elapsedSeconds - 60 * minutes;
    return spacedForm(minutes) + QStringLiteral(" мин.") + spacedForm(seconds) + QStringLiteral(" сек.");
}

double readNumber(QStringView text)
{
    qsizetype i = 0;
    // Only spaces and tabs count as leading blanks.
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;

    std::string number;
    if (i < text.size() && text[i] == u'-') {
        number += '-';
        ++i;
    }
    bool sawDigit = false;
    bool sawPoint = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            number += char(c);
            sawDigit = true;
        } else if (c == u'.' && !sawPoint) {
            number += '.';
            sawPoint = true;
        } else {
            break;
        }
    }
    // A lone "-", or a text starting with a letter, has no digit and reads as 0.
    if (!sawDigit)
        return 0.0;
    // A trailing point, as in "7.", is dropped so that only digits reach from_chars.
    if (number.back() == '.')
        number.pop_back();
    double value = 0.0;
    std::from_chars(number.data(), number.data() + number.size(), value); // locale independent
    // Turns a negative zero, as read from "-0", into a plain 0.
    return value == 0.0 ? 0.0 : value;
}

qint64 roundHalfEven(double value)
{
    return static_cast<qint64>(std::nearbyint(value)); // default rounding mode: to nearest, ties to even
}

} // namespace common
