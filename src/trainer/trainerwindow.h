// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "trainer/answerentry.h"
#include "trainer/questiongenerator.h"

#include <QMainWindow>

#include <memory>

class QButtonGroup;
class QTimer;

namespace Ui {
class TrainerWindow;
}

namespace trainer {

// The mental-arithmetic trainer: settings, one question at a time answered on the on-screen
// terminal, an optional limit of questions and minutes, and the grade.
class TrainerWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The course of one exercise; applyState() sets which controls respond in each.
    enum class State {
        Settings,        // choosing the settings; only they and "Старт" respond
        Ready,           // "Задать вопрос" may be pressed
        QuestionPending, // the terminal and "Enter" respond
        LimitReached,    // timed exercise: the questions or the time have run out
        Graded,          // the grade is shown; "Начать заново" is offered
    };

    // uniform: the source of the question generator (clock-seeded in the program).
    explicit TrainerWindow(UniformSource uniform = clockSeededSource(), QWidget *parent = nullptr);
    ~TrainerWindow() override;

    State state() const { return m_state; }
    const Question &question() const { return m_question; }
    int askedCount() const { return m_askedCount; }
    int rightAnswers() const { return m_rightAnswers; }
    int questionsLeft() const { return m_questionsLeft; }
    int secondsLeft() const { return m_secondsLeft; }
    bool questionPending() const { return m_questionPending; }

public slots:
    // Timer1: the date and the clock.
    void clockTick();
    // Timer2: one second of a timed exercise.
    void countdownTick();

private:
    void applyState(State state);
    bool timed() const;
    OperationSet checkedOperations() const;
    NumberSize numberSize() const;

    void start();
    void askQuestion();
    void pressDigit(int digit);
    void pressPoint();
    void pressClear();
    void pressMinus();
    void judgeAnswer();
    void showGrade();
    void startAgain();

    void resetCountersAndLists();
    void showEntry();

    std::unique_ptr<Ui::TrainerWindow> m_form;
    QButtonGroup *m_digitKeys = nullptr;
    QTimer *m_timer1 = nullptr; // the date and the clock
    QTimer *m_timer2 = nullptr; // the countdown
    QuestionGenerator m_generator;
    AnswerEntry m_entry;

    State m_state = State::Settings;
    bool m_questionPending = false;
    Question m_question;
    int m_askedCount = 0;
    int m_rightAnswers = 0;
    int m_questionsLeft = 0;
    qint16 m_secondsLeft = 0;
};

} // namespace trainer
