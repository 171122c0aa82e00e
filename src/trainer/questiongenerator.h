// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace trainer {

// The four operations, numbered as the generator draws them.
enum class Operation { Addition = 0, Subtraction = 1, Multiplication = 2, Division = 3 };

// The size of the numbers: "однозначные", "двузначные", "трехзначные".
enum class NumberSize { OneDigit, TwoDigit, ThreeDigit };

// Which of the four operations the pupil checked, indexed by Operation.
using OperationSet = std::array<bool, 4>;

// Gives uniform numbers r with 0 <= r < 1.
using UniformSource = std::function<double()>;

// One question. Subtraction and division are asked "backwards" from the same three numbers,
// so that a difference is never negative and a quotient always whole:
//   addition        a + b = ?      (sumOrProduct = a + b)
//   subtraction     (a + b) - b = ?  answer a
//   multiplication  a · b = ?      (sumOrProduct = a · b)
//   division        (a · b) : b = ?  answer a
struct Question {
    Operation operation = Operation::Addition;
    long long operandA = 0;
    long long operandB = 0;
    long long sumOrProduct = 0;

    long long expectedAnswer() const;
    long long leftNumber() const;   // the number left of the sign
    long long rightNumber() const;  // the number right of the sign
    QString sign() const;           // "+", "-", "·" (U+00B7) or ":"
};

// One try at a question: its operation is drawn first; when that operation is not checked the
// numbers are not drawn at all.
struct Attempt {
    Question question;
    bool operationChecked = false;
    bool accepted = false;
};

// Makes questions by attempts: draw an operation, refuse it if unchecked, draw its two numbers,
// refuse them if the answer would leave the chosen size. A refused attempt starts again from the
// operation, so operations whose numbers are often refused come less often.
class QuestionGenerator
{
public:
    explicit QuestionGenerator(UniformSource uniform);

    // One attempt, accepted or not.
    Attempt attempt(const OperationSet &operations, NumberSize size);

    // Attempts until one is accepted. At least one operation must be checked.
    Question next(const OperationSet &operations, NumberSize size);

    // Attempts made by the last call of next() (1 when the first attempt was accepted).
    int lastAttemptCount() const { return m_lastAttempts; }

    // Whether two drawn numbers make an acceptable question of the operation and size.
    static bool acceptable(Operation operation, NumberSize size, long long a, long long b);

private:
    long long draw(int bound); // floor(bound * r)

    UniformSource m_uniform;
    int m_lastAttempts = 0;
};

// A uniform source for the program: a 64-bit Mersenne twister seeded from the clock.
UniformSource clockSeededSource();
// The same generator with a given seed: the same seed, the same questions.
UniformSource seededSource(std::uint64_t seed);

} // namespace trainer
