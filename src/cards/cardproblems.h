// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>

#include <array>

namespace cards {

// The word problem printed on a task card, its worked solution and the answer
// the pupil has to type in.
struct CardProblem {
    QStringView problemText;   // one Russian paragraph, at most 231 characters
    QStringView solutionText;  // " Решение: 1)...; 2)... (unit)"
    QStringView problemAnswer; // decimal digits only, 1..5 characters
};

// Index 0 is card 1, index 99 is card 100.
const std::array<CardProblem, 100> &cardProblems();

} // namespace cards
