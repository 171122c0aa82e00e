// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace trainer {

// The mark for a share of right answers, with what the window shows for it.
struct Grade {
    int mark = 2;        // 2..5
    int percent = 0;     // 0..100, halves to the even neighbour
    QString phrase;      // "ПОПРОБУЙ ЕЩЕ!" … "ОТЛИЧНАЯ РАБОТА!"
    QString percentText; // " 62 %"

    int pictureIndex() const { return mark - 2; } // Image1(0) … Image1(3)
};

// rightAnswers of total (total > 0): below 0.5 gives 2, from 0.5 gives 3, from 0.7 gives 4,
// from 0.9 gives 5; the share is compared unrounded.
Grade gradeFor(long long rightAnswers, long long total);

} // namespace trainer
