// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testmode/testattempt.h"

#include "common/text.h"

namespace testmode {

// m_chosen gets one slot per question, each starting at noAnswer, so a question the pupil never
// answers counts as not right in check().
TestAttempt::TestAttempt(std::span<const TestQuestion> questions)
    : m_questions(questions)
    , m_chosen(questions.size(), noAnswer)
{
    Q_ASSERT(!questions.empty());
}

const TestQuestion &TestAttempt::question(int number) const
{
    Q_ASSERT(number >= 1 && number <= count());
    // Question numbers are 1-based, so question 1 is index 0 of the span.
    return m_questions[size_t(number - 1)];
}

void TestAttempt::goBack()
{
    if (canGoBack())
        --m_current;
}

void TestAttempt::goForward()
{
    if (canGoForward())
        ++m_current;
}

int TestAttempt::chosenAnswer(int number) const
{
    Q_ASSERT(number >= 1 && number <= count());
    return m_chosen[size_t(number - 1)];
}

void TestAttempt::choose(int answer)
{
    // The answer must lie within the shown question's answerCount: for a two-answer question
    // choose(3) is ignored and the earlier choice stays.
    if (m_phase != Phase::Answering || answer < 1 || answer > currentQuestion().answerCount)
        return;
    m_chosen[size_t(m_current - 1)] = answer;
}

void TestAttempt::check()
{
    if (m_phase == Phase::Reviewed)
        return;
    // Counting restarts from zero, so the result depends only on the final choices.
    m_rightCount = 0;
    for (int number = 1; number <= count(); ++number) {
        if (isRight(number))
            ++m_rightCount;
    }
    m_phase = Phase::Reviewed;
}

int TestAttempt::percent() const
{
    // Needs count() > 0, which the constructor asserts. Examples: 7 of 10 gives 70; 2 of 3 gives
    // 66.67, so 67; 1 of 8 gives 12.5, which rounds half to even to 12. Before check()
    // m_rightCount is 0, so this gives 0.
    return int(common::roundHalfEven(100.0 * m_rightCount / count()));
}

void TestAttempt::tick()
{
    // Ticks after the check are dropped, so the elapsed time is frozen at the moment of checking.
    if (m_phase == Phase::Answering)
        ++m_elapsedSeconds;
}

} // namespace testmode
