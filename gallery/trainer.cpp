// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gallery.h"

#include "trainer/trainerwindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>

#include <memory>
#include <random>

namespace {

using trainer::TrainerWindow;

// The engine is seeded with 2026 by default, so every scene built with the same seed gets the same
// sequence of random values and the screenshots repeat run to run.
TrainerWindow *makeTrainer(std::uint64_t seed = 2026)
{
    // The engine is held by shared_ptr so each copy of the lambda shares one engine, and the
    // engine lives as long as the window keeps the callback.
    auto engine = std::make_shared<std::mt19937_64>(seed);
    // Keeps the top 53 bits of a 64-bit draw and multiplies by 2^-53, giving a double in [0, 1). A
    // draw of all ones gives (2^53-1)/2^53, just under 1; a draw of zero gives 0.
    return new TrainerWindow([engine] { return static_cast<double>((*engine)() >> 11) * 0x1.0p-53; });
}

void press(TrainerWindow *window, const char *name)
{
    // Looks the button up by object name and clicks it; QAbstractButton::click() emits its signals
    // synchronously, so the window has reacted before this returns.
    window->findChild<QAbstractButton *>(QString::fromLatin1(name))->click();
}

// Presses terminal keys: digits, ".", "-", "C".
void type(TrainerWindow *window, const QString &keys)
{
    // Maps each character to a keypad button and ignores any other character. For example, "12"
    // presses calk1_1 then calk1_2, "-" presses calc5 and "C" presses calk4.
    for (QChar key : keys) {
        if (key.isDigit())
            press(window, qPrintable(QStringLiteral("calk1_%1").arg(key.digitValue())));
        else if (key == u'.')
            press(window, "calk2");
        else if (key == u'-')
            press(window, "calc5");
        else if (key == u'C')
            press(window, "calk4");
    }
}

// Asks a question and answers it, rightly or not.
void answer(TrainerWindow *window, bool right)
{
    // Command1 asks the question first, so the expected answer read next belongs to the new
    // question.
    press(window, "Command1");
    const long long expected = window->question().expectedAnswer();
    // A wrong answer is expected + 1, which always differs from the expected value. A negative
    // value is typed with its "-" sign through calc5.
    type(window, QString::number(right ? expected : expected + 1));
    press(window, "Command2");
}

// Presses the size button, optionally "umn" and "del", then Command5, and answers right + wrong
// questions. The right answers come first: afterAnswers(2, 1) answers right, right, then wrong.
TrainerWindow *afterAnswers(int right, int wrong, const char *size = "h1", bool withDivision = false)
{
    TrainerWindow *window = makeTrainer();
    press(window, size);
    if (withDivision) {
        press(window, "umn");
        press(window, "del");
    }
    press(window, "Command5");
    for (int i = 0; i < right + wrong; ++i)
        answer(window, i < right);
    return window;
}

TrainerWindow *graded(int right, int wrong)
{
    TrainerWindow *window = afterAnswers(right, wrong);
    // Command3 is pressed only after all answers. For example, graded(7, 1) is pressed after seven
    // right answers and one wrong one.
    press(window, "Command3");
    return window;
}

const gallery::Register settings(QStringLiteral("trainer-settings"), [] { return makeTrainer(); });

const gallery::Register pending(QStringLiteral("trainer-question"), [] {
    TrainerWindow *window = afterAnswers(1, 0, "h2");
    press(window, "Command1");
    type(window, QStringLiteral("12"));
    return window;
});

const gallery::Register rightVerdict(QStringLiteral("trainer-right"),
                                     [] { return afterAnswers(2, 1, "h2", true); });
const gallery::Register wrongVerdict(QStringLiteral("trainer-wrong"),
                                     [] { return afterAnswers(2, 2, "h3", true); });

// Toggles three check boxes and advances the clock once before Command5. After one right and one
// wrong answer, it runs 37 countdown ticks, then leaves a new question open with only "-" typed.
const gallery::Register timedRunning(QStringLiteral("trainer-timed"), [] {
    TrainerWindow *window = makeTrainer();
    press(window, "Check4");
    press(window, "Check2");
    press(window, "Check3");
    window->clockTick();
    press(window, "Command5");
    answer(window, true);
    answer(window, false);
    for (int i = 0; i < 37; ++i)
        window->countdownTick();
    press(window, "Command1");
    type(window, QStringLiteral("-"));
    return window;
});

const gallery::Register grade2(QStringLiteral("trainer-grade2"), [] { return graded(1, 3); });
const gallery::Register grade3(QStringLiteral("trainer-grade3"), [] { return graded(5, 3); });
const gallery::Register grade4(QStringLiteral("trainer-grade4"), [] { return graded(7, 1); });
const gallery::Register grade5(QStringLiteral("trainer-grade5"), [] { return graded(10, 0); });

const gallery::Register restarted(QStringLiteral("trainer-restarted"), [] {
    TrainerWindow *window = graded(7, 1);
    press(window, "Command4");
    return window;
});

const gallery::Register longEntry(QStringLiteral("trainer-long-entry"), [] {
    // With zero answers this only picks size h3 and presses Command5, so the question asked next
    // is the first one.
    TrainerWindow *window = afterAnswers(0, 0, "h3");
    press(window, "Command1");
    type(window, QStringLiteral("1234567890."));
    return window;
});

} // namespace
