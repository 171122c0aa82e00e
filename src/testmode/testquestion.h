#pragma once

#include <QStringView>

#include <array>

namespace testmode {

// One multiple-choice question: the question, its three answers and which of them is right.
struct TestQuestion {
    QStringView questionText;
    std::array<QStringView, 3> answers; // answers[0] is answer 1, shown on Option1
    int rightAnswer = 1;                // 1..3

    QStringView answer(int number) const { return answers[size_t(number - 1)]; }
};

inline constexpr int questionCount = 10;
using TestVariant = std::array<TestQuestion, questionCount>;

} // namespace testmode
