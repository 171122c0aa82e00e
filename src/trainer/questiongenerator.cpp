// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trainer/questiongenerator.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <random>

namespace trainer {

// Question keeps three numbers and derives from them what the window shows and what answer it
// expects. QuestionGenerator builds each attempt from the uniform source in a fixed order: first
// the operation, then the first number, then the second. It checks the numbers with acceptable(),
// and next() repeats attempts until one is accepted, counting them. Because the order of draws is
// fixed, a source from seededSource with a given seed always yields the same sequence of
// questions. seededSource wraps a 64-bit Mersenne twister in a callable, and clockSeededSource
// seeds that twister from the system clock.
long long Question::expectedAnswer() const
{
    switch (operation) {
    case Operation::Addition:
    case Operation::Multiplication:
        return sumOrProduct;
    case Operation::Subtraction:
    case Operation::Division:
        return operandA;
    }
    // This is reached only by a value outside the four enumerators. The same holds for the
    // fallbacks after the other switches in this file.
    return sumOrProduct;
}

long long Question::leftNumber() const
{
    switch (operation) {
    case Operation::Addition:
    case Operation::Multiplication:
        return operandA;
    case Operation::Subtraction:
    case Operation::Division:
        return sumOrProduct;
    }
    return operandA;
}

long long Question::rightNumber() const
{
    return operandB;
}

QString Question::sign() const
{
    switch (operation) {
    case Operation::Addition:
        return QStringLiteral("+");
    case Operation::Subtraction:
        return QStringLiteral("-");
    case Operation::Multiplication:
        return QStringLiteral("\u00B7");
    case Operation::Division:
        return QStringLiteral(":");
    }
    return {};
}

QuestionGenerator::QuestionGenerator(UniformSource uniform)
    : m_uniform(std::move(uniform))
{
}

long long QuestionGenerator::draw(int bound)
{
    // With 0 <= r < 1 the result lies in 0 .. bound-1. For example, draw(4) with r = 0.8 gives
    // floor(3.2) = 3, which is Division.
    return static_cast<long long>(std::floor(bound * m_uniform()));
}

bool QuestionGenerator::acceptable(Operation operation, NumberSize size, long long a, long long b)
{
    switch (operation) {
    case Operation::Addition:
    case Operation::Subtraction:
        // For subtraction, a + b is the number shown on the left, so for both operations the shown
        // sum must stay below 1000.
        return a + b < 1000;
    case Operation::Multiplication: {
        const long long product = a * b;
        switch (size) {
        case NumberSize::OneDigit:
            return product < 1000;
        case NumberSize::TwoDigit:
            return a > 10 && product < 1000;
        case NumberSize::ThreeDigit:
            return a > 100 && product < 1500;
        }
        break;
    }
    case Operation::Division: {
        const long long product = a * b;
        switch (size) {
        case NumberSize::OneDigit:
            // Every accepted division has a non-zero product, so neither a nor the divisor b is
            // ever 0. In the two sizes below, product > 10 and product > 100 already exclude 0.
            return product != 0 && product < 1000;
        case NumberSize::TwoDigit:
            // In two-digit division the shown dividend a·b must lie in 11..99 and the answer a
            // must be at least 11. For example, 12 and 5 give 60, which is accepted; 12 and 9 give
            // 108, which is refused.
            return a > 10 && product > 10 && product < 100;
        case NumberSize::ThreeDigit:
            return product > 100 && product < 1000;
        }
        break;
    }
    }
    return false;
}

Attempt QuestionGenerator::attempt(const OperationSet &operations, NumberSize size)
{
    Attempt result;
    // The code 0..3 is the Operation numbering. It is drawn even when the operation turns out
    // unchecked, so every attempt uses at least one uniform value.
    const auto code = static_cast<int>(draw(4));
    result.question.operation = static_cast<Operation>(code);
    result.operationChecked = operations[size_t(code)];
    // For an unchecked operation the attempt returns here with accepted false and all three
    // numbers left at 0.
    if (!result.operationChecked)
        return result;

    // Addition and subtraction take both numbers below 10, 100 or 1000; multiplication and
    // division keep a one-digit second number and bound the first by the size.
    int boundA = 10;
    int boundB = 10;
    const bool additive = code == int(Operation::Addition) || code == int(Operation::Subtraction);
    switch (size) {
    case NumberSize::OneDigit:
        break;
    case NumberSize::TwoDigit:
        boundA = additive ? 100 : 50;
        boundB = additive ? 100 : 10;
        break;
    case NumberSize::ThreeDigit:
        boundA = additive ? 1000 : 500;
        boundB = additive ? 1000 : 10;
        break;
    }
    Question &q = result.question;
    q.operandA = draw(boundA); // the first number is drawn before the second
    q.operandB = draw(boundB);
    // For subtraction and division this sum or product becomes the left number, and operandA
    // becomes the answer.
    q.sumOrProduct = additive ? q.operandA + q.operandB : q.operandA * q.operandB;
    result.accepted = acceptable(q.operation, size, q.operandA, q.operandB);
    return result;
}

Question QuestionGenerator::next(const OperationSet &operations, NumberSize size)
{
    m_lastAttempts = 0;
    // No attempt is accepted when no operation is checked, so with an empty set this loop never
    // ends. Callers must check the set first.
    for (;;) {
        ++m_lastAttempts;
        const Attempt tried = attempt(operations, size);
        if (tried.accepted)
            return tried.question;
    }
}

UniformSource clockSeededSource()
{
    // The clock's tick count since the epoch serves as the seed, so each run gets different
    // questions.
    return seededSource(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

UniformSource seededSource(std::uint64_t seed)
{
    // The engine is held by a shared pointer, so every copy of the returned function advances the
    // one engine rather than a copy of it.
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine] {
        // The top 53 bits as a fraction: exactly uniform on [0, 1), never 1.
        return static_cast<double>((*engine)() >> 11) * 0x1.0p-53;
    };
}

} // namespace trainer
