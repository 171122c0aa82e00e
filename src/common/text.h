// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

// Text and number helpers shared by every mode.
namespace common {

// " 7", " 125": the digits after one leading space (a minus sign takes the space).
QString spacedForm(qint64 value);

// "7", "125": the digits alone.
QString plainForm(qint64 value);

// " 2 мин. 5 сек." for 125 seconds; minutes have no upper limit.
QString clockText(qint64 elapsedSeconds);

// Reads a number from the start of a text: leading blanks, an optional minus sign,
// digits and at most one decimal point ".". Reading stops at the first character
// that does not fit; a text without a digit before that point reads as 0.
// The decimal point is "." whatever the locale.
double readNumber(QStringView text);

// Rounds to a whole number, halves going to the even neighbour (12.5 -> 12, 87.5 -> 88).
qint64 roundHalfEven(double value);

} // namespace common
