// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trainer/grade.h"

#include "common/text.h"

namespace trainer {

Grade gradeFor(long long rightAnswers, long long total)
{
    const double share = total > 0 ? static_cast<double>(rightAnswers) / static_cast<double>(total) : 0.0;

    Grade grade;
    if (share >= 0.9)
        grade.mark = 5;
    else if (share >= 0.7)
        grade.mark = 4;
    else if (share >= 0.5)
        grade.mark = 3;
    else
        grade.mark = 2;

    static const QString phrases[] = {
        QStringLiteral("ПОПРОБУЙ ЕЩЕ!"),
        QStringLiteral("МОЖНО ЛУЧШЕ!"),
        QStringLiteral("ХОРОШАЯ РАБОТА!"),
        QStringLiteral("ОТЛИЧНАЯ РАБОТА!"),
    };
    grade.phrase = phrases[grade.pictureIndex()];
    // 100 · right is exact, so one division gives the percentage correctly rounded: an exact
    // half such as 62.5 stays a half and goes to the even neighbour.
    const double percent = total > 0 ? 100.0 * static_cast<double>(rightAnswers) / static_cast<double>(total) : 0.0;
    grade.percent = static_cast<int>(common::roundHalfEven(percent));
    grade.percentText = common::spacedForm(grade.percent) + QStringLiteral(" %");
    return grade;
}

} // namespace trainer
