// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cards/taskcard.h"

#include "cards/cardproblems.h"

#include <QtGlobal>

#include <array>
#include <tuple>
#include <utility>
#include <vector>

namespace cards {
namespace {

// What the cards say of their equations; every other line follows from these by the rules below.
struct EquationPair {
    // Each card has two equations, each with its stored solution; makeBank() asserts the derived
    // answers match these.
    const char16_t *equation1;
    int solution1;
    const char16_t *equation2;
    int solution2;
};

// Index i holds card i + 1.
constexpr std::array<EquationPair, 100> kEquations{{
#include "cards/cardequations.inc"
}};

// A few cards write the two numbers of a sum or a product the other way round.
// Each entry is the card number and the equation (1 or 2).
using Place = std::pair<int, int>;

// (U):a=r solved as U=a·r instead of U=r·a.
constexpr Place kTimesSwappedOuter[] = {{44, 2}, {57, 2}, {60, 1}, {61, 1}, {61, 2}};
// (U)-a=r solved as U=a+r instead of U=r+a.
constexpr Place kPlusSwappedOuter[] = {{77, 2}, {79, 2}};
// U = x:b solved as x=v·b instead of x=b·v.
constexpr Place kTimesSwappedInner[] = {{6, 2}, {9, 2}, {12, 1}, {23, 2}, {30, 2}, {32, 1}, {35, 2}, {42, 2},
                                        {47, 2}, {53, 1}, {74, 1}, {78, 1}, {79, 1}, {80, 1}, {82, 1}, {92, 1}};
// U = x-b solved as x=b+v instead of x=v+b.
constexpr Place kPlusSwappedInner[] = {{15, 2}, {64, 2}, {65, 2}, {67, 1}, {69, 2}, {74, 2}, {75, 1}, {87, 2}};

// A linear search for the exact (card, equation) pair; the lists are short.
template <std::size_t N>
bool listed(const Place (&list)[N], Place place)
{
    for (const Place &p : list) {
        if (p == place)
            return true;
    }
    return false;
}

const QChar kTimes(0x00B7);

// Applies one of the four signs, with the middle dot for multiplication and ':' for division. For
// example, apply(54, ':', 3) gives 18.
qint64 apply(qint64 left, QChar sign, qint64 right)
{
    if (sign == u'+')
        return left + right;
    if (sign == u'-')
        return left - right;
    if (sign == kTimes)
        return left * right;
    // Division is asserted to be exact and by a nonzero number; in builds without asserts, a zero
    // divisor yields 0 instead of dividing.
    Q_ASSERT(sign == u':' && right != 0 && left % right == 0);
    return right == 0 ? 0 : left / right;
}

// Writes an operation as the cards show it, with no spaces, for example "90:15".
QString expression(qint64 left, QChar sign, qint64 right)
{
    return QString::number(left) + sign + QString::number(right);
}

// The five written lines of one solved equation: three step lines, the answer and the check.
struct Solution {
    QString step1, step2, step3, answer, check;
};

// Solves "(U)∘a=r" or "a∘(U)=r", where U is "x∘b" or "b∘x", line by line.
Solution solve(const QString &equation, Place place)
{
    // Uses the first '(', ')' and '='; inner is the text between the brackets, for example "x:6"
    // in "15·(x:6)=90".
    const qsizetype open = equation.indexOf(u'(');
    const qsizetype close = equation.indexOf(u')');
    const qsizetype equals = equation.indexOf(u'=');
    const QString inner = equation.mid(open + 1, close - open - 1);
    // r is everything after '=', read as a number: 90 for "15·(x:6)=90".
    const qint64 r = equation.mid(equals + 1).toLongLong();

    // Step line 1: undo the outer operation.
    qint64 p = 0, q = 0;
    QChar sign;
    // A bracket at position 0 means the form "(U)∘a=r", with the outer sign just after ')'.
    // Otherwise the outer sign is just before '('.
    if (open == 0) { // (U)∘a=r
        const QChar outer = equation.at(close + 1);
        // a lies between the outer sign and '='. In "(x+4)-2=7", close is 4, so a is the text from
        // 6 up to '=', that is "2".
        const qint64 a = equation.mid(close + 2, equals - close - 2).toLongLong();
        if (outer == u'+') {
            p = r, sign = u'-', q = a;
        } else if (outer == u'-') {
            sign = u'+';
            std::tie(p, q) = listed(kPlusSwappedOuter, place) ? std::pair(a, r) : std::pair(r, a);
        } else if (outer == kTimes) {
            p = r, sign = u':', q = a;
        } else {
            sign = kTimes;
            std::tie(p, q) = listed(kTimesSwappedOuter, place) ? std::pair(a, r) : std::pair(r, a);
        }
    } else { // a∘(U)=r
        const QChar outer = equation.at(open - 1);
        // a is the text before the outer sign. In "15·(x:6)=90", open is 3, so a is left(2), that
        // is "15", and the times branch gives step1 "x:6=90:15".
        const qint64 a = equation.left(open - 1).toLongLong();
        if (outer == u'+')
            p = r, sign = u'-', q = a;
        else if (outer == u'-')
            p = a, sign = u'-', q = r;
        else if (outer == kTimes)
            p = r, sign = u':', q = a;
        else
            p = a, sign = u':', q = r;
    }
    Solution s;
    s.step1 = inner + u'=' + expression(p, sign, q);
    const qint64 v = apply(p, sign, q);
    s.step2 = inner + u'=' + QString::number(v);

    // Step line 3: undo the operation inside the brackets.
    const bool xFirst = inner.startsWith(u'x');
    // With x first, as in "x:6", the sign is at index 1 and b follows it. Otherwise x is the last
    // character and the sign is just before it.
    const QChar innerSign = xFirst ? inner.at(1) : inner.at(inner.size() - 2);
    const qint64 b = (xFirst ? inner.mid(2) : inner.left(inner.size() - 2)).toLongLong();
    // Continuing "15·(x:6)=90": v is 6 and the sign is ':' with x first, so step3 is "x=6·6",
    // which becomes "x=v·b" when the place is listed in kTimesSwappedInner.
    if (innerSign == u'+') {
        p = v, sign = u'-', q = b;
    } else if (innerSign == u'-') {
        if (xFirst) {
            sign = u'+';
            std::tie(p, q) = listed(kPlusSwappedInner, place) ? std::pair(b, v) : std::pair(v, b);
        } else {
            // b-x=v is solved as x=b-v, and b:x=v as x=b:v further down; neither order is ever
            // swapped.
            p = b, sign = u'-', q = v;
        }
    } else if (innerSign == kTimes) {
        p = v, sign = u':', q = b;
    } else if (xFirst) {
        sign = kTimes;
        std::tie(p, q) = listed(kTimesSwappedInner, place) ? std::pair(v, b) : std::pair(b, v);
    } else {
        p = b, sign = u':', q = v;
    }
    s.step3 = QStringLiteral("x=") + expression(p, sign, q);
    const qint64 n = apply(p, sign, q);
    s.answer = QStringLiteral("x=") + QString::number(n);
    // Substitutes n for every 'x' in the equation, so "15·(x:6)=90" with n = 36 gives
    // "15·(36:6)=90".
    s.check = QString(equation).replace(u'x', QString::number(n));
    return s;
}

// Builds one TaskCard per equation pair, numbered from 1, and takes the word problem from
// cardProblems() at the same index.
std::vector<TaskCard> makeBank()
{
    std::vector<TaskCard> bank;
    bank.reserve(kEquations.size());
    const auto &problems = cardProblems();
    for (std::size_t i = 0; i < kEquations.size(); ++i) {
        const int number = int(i) + 1;
        const EquationPair &pair = kEquations[i];
        TaskCard card;
        card.equation1 = QString::fromUtf16(pair.equation1);
        card.equation2 = QString::fromUtf16(pair.equation2);
        const Solution one = solve(card.equation1, {number, 1});
        const Solution two = solve(card.equation2, {number, 2});
        // Debug builds check that the answer derived line by line equals the stored solution of
        // each equation.
        Q_ASSERT(one.answer == QStringLiteral("x=") + QString::number(pair.solution1));
        Q_ASSERT(two.answer == QStringLiteral("x=") + QString::number(pair.solution2));
        card.step11 = one.step1;
        card.step12 = one.step2;
        card.step13 = one.step3;
        card.answer1 = one.answer;
        card.check1 = one.check;
        card.step21 = two.step1;
        card.step22 = two.step2;
        card.step23 = two.step3;
        card.answer2 = two.answer;
        card.check2 = two.check;
        card.problemText = problems[i].problemText.toString();
        card.solutionText = problems[i].solutionText.toString();
        card.problemAnswer = problems[i].problemAnswer.toString();
        bank.push_back(std::move(card));
    }
    return bank;
}

} // namespace

const TaskCard &cardBank(int number)
{
    // Built once, on the first call; later calls reuse the same vector.
    static const std::vector<TaskCard> bank = makeBank();
    Q_ASSERT(number >= firstCard && number <= lastCard);
    // In builds without asserts, an out-of-range number is clamped to firstCard..lastCard before
    // the index is taken as number minus one.
    return bank[std::size_t(qBound(firstCard, number, lastCard) - 1)];
}

} // namespace cards
