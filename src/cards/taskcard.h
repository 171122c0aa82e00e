// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace cards {

// One task card: two equations in x, each with its written solution, and a word problem.
struct TaskCard {
    QString equation1; // "15·(x:6)=90"
    QString step11;    // the bracketed part isolated: "x:6=90:15"
    QString step12;    // the bracketed part equals its value: "x:6=6"
    QString step13;    // x isolated: "x=6·6"
    QString answer1;   // "x=36"
    QString check1;    // the equation with the solution in place of x: "15·(36:6)=90"
    QString equation2;
    QString step21;
    QString step22;
    QString step23;
    QString answer2;
    QString check2;
    QString problemText;   // one paragraph
    QString solutionText;  // " Решение: 1)24·4=96; 2)96:3=32 (книги)"
    QString problemAnswer; // decimal digits: "32"
};

inline constexpr int firstCard = 1;
inline constexpr int lastCard = 100;

// The card with the given number, 1..100. The bank is built once, on first use.
const TaskCard &cardBank(int number);

} // namespace cards
