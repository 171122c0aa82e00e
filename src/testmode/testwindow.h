// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "testmode/testattempt.h"
#include "testmode/testfile.h"

#include <QFont>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QTimer;

namespace Ui {
class TestWindow;
}

namespace testmode {

// A whole number in 0 … bound-1, for shuffling the answers of a teacher's test.
using RandomBelow = std::function<int(int bound)>;
// Draws from the system's random generator.
RandomBelow systemRandom();

// The window of one test: a built-in variant (frmTest1 … frmTest10) or a teacher's test file.
// They all share this form and these handlers; they differ in the caption and the questions.
class TestWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TestWindow(int variant, QWidget *parent = nullptr);
    // A teacher's test: the answers of every question are shuffled with `random` (teachers
    // tend to write the right answer first). The caption is the file's name.
    TestWindow(const QString &caption, std::vector<FileQuestion> questions, const RandomBelow &random,
               QWidget *parent = nullptr);
    ~TestWindow() override;

    int variant() const { return m_variant; } // 0 for a teacher's test
    // The attempt as it stands: phase, question shown, chosen answers, clock.
    const TestAttempt &attempt() const { return m_attempt; }

public slots:
    // One second of the clock (Timer1's handler).
    void tick();

private:
    TestWindow(int variant, const QString &title, std::vector<FileQuestion> questions, const RandomBelow &random,
               QWidget *parent);

    void chooseAnswer(int answer);
    void goBack();
    void goForward();
    void checkTest();

    void showQuestion();
    void colourLights();
    // Which controls respond, from the attempt's phase and the question shown.
    void applyState();

    std::unique_ptr<Ui::TestWindow> m_form;
    const int m_variant;
    std::vector<FileQuestion> m_fileQuestions; // a teacher's test: the texts the views point into
    std::vector<TestQuestion> m_fileViews;
    TestAttempt m_attempt;
    QButtonGroup *m_options;
    QTimer *m_timer;
    QFont m_questionFont; // the form's fonts, before any shrinking
    QFont m_optionFont;
};

// Which questions of a teacher's test would not fit the window even at the smallest readable
// size: one error per such question, naming the line of the text that is too long.
class TestTextFit
{
public:
    TestTextFit();
    ~TestTextFit();

    QList<TestFileError> misfits(const std::vector<FileQuestion> &questions) const;

private:
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<Ui::TestWindow> m_form;
};

} // namespace testmode
