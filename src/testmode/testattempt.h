// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "testmode/testquestion.h"

#include <QtGlobal>

#include <span>
#include <vector>

namespace testmode {

// One pupil's attempt at a test: the chosen answers, the question shown, the check and the
// clock. Every question starts unanswered; once chosen, an answer can be changed but not taken
// back. An unanswered question counts as not right.
class TestAttempt
{
public:
    enum class Phase {
        Answering, // answers can be chosen, the clock runs
        Reviewed,  // checked: answers are fixed, the clock has stopped
    };

    // The questions must outlive the attempt; there is at least one.
    explicit TestAttempt(std::span<const TestQuestion> questions);

    int count() const { return int(m_questions.size()); }

    Phase phase() const { return m_phase; }

    const TestQuestion &question(int number) const; // 1..count()
    const TestQuestion &currentQuestion() const { return question(m_current); }
    int currentNumber() const { return m_current; }

    bool canGoBack() const { return m_current > 1; }
    bool canGoForward() const { return m_current < count(); }
    // Both still work after the check; they do nothing at the ends.
    void goBack();
    void goForward();

    static constexpr int noAnswer = 0;
    int chosenAnswer(int number) const; // 1..3, or noAnswer
    // Chooses an answer (1..3) for the shown question; ignored once the test is checked.
    void choose(int answer);
    bool isRight(int number) const
    {
        const int chosen = chosenAnswer(number);
        return chosen != noAnswer && chosen == question(number).rightAnswer;
    }

    // Counts the right answers and ends the attempt. Checking twice changes nothing.
    void check();
    int rightCount() const { return m_rightCount; } // valid after check()
    // 100·rightCount/count rounded half to even; a multiple of ten for the ten-question variants.
    int percent() const;

    // One second of the clock; the clock stands still after the check.
    void tick();
    qint64 elapsedSeconds() const { return m_elapsedSeconds; }

private:
    std::span<const TestQuestion> m_questions;
    std::vector<int> m_chosen;
    int m_current = 1;
    int m_rightCount = 0;
    qint64 m_elapsedSeconds = 0;
    Phase m_phase = Phase::Answering;
};

} // namespace testmode
