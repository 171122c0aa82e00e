// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>

#include <array>

namespace testmode {

// One multiple-choice question: the question, its two or three answers and which of them is
// right. The texts live elsewhere: in the bank, or in a test file's questions.
struct TestQuestion {
    QStringView questionText;
    std::array<QStringView, 3> answers; // answers[0] is answer 1, shown on Option1
    int rightAnswer = 1;                // 1..answerCount
    int answerCount = 3;                // 2 or 3; a teacher's test may have two answers

    QStringView answer(int number) const { return answers[size_t(number - 1)]; }
};

// The built-in variants have ten questions each; a teacher's test 1 to 50.
inline constexpr int questionCount = 10;
using TestVariant = std::array<TestQuestion, questionCount>;

} // namespace testmode
