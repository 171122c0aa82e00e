// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cards/cardcheck.h"

#include <QtGlobal>

namespace cards::check {

bool isRight(const QString &written, const QString &expected)
{
    // A byte-exact, case-sensitive match: "x=36" is right, while "X=36" and "x=36 " are both
    // wrong.
    return written.size() == expected.size() && written.compare(expected, Qt::CaseSensitive) == 0;
}

QString verdictText(bool right)
{
    return right ? QStringLiteral("правильно") : QStringLiteral("неправильно");
}

QString scoreText(int rightCount)
{
    // Maps the count of right answers to a score. Any count other than 1, 2 or 3, including
    // negatives and counts above 3, gives "0%".
    switch (rightCount) {
    case 3: return QStringLiteral("100%");
    case 2: return QStringLiteral("65%");
    case 1: return QStringLiteral("35%");
    default: return QStringLiteral("0%");
    }
}

} // namespace cards::check
