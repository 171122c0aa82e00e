// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gallery.h"

#include "testmode/testwindow.h"

#include <QAbstractButton>

namespace {

using testmode::TestWindow;

QAbstractButton *button(QWidget *window, const char *name)
{
    return window->findChild<QAbstractButton *>(QString::fromLatin1(name));
}

void forward(TestWindow *window, int steps)
{
    for (int i = 0; i < steps; ++i)
        button(window, "Command2")->click();
}

void tick(TestWindow *window, int seconds)
{
    for (int i = 0; i < seconds; ++i)
        window->tick();
}

const gallery::Register fresh(QStringLiteral("test-fresh"), [] { return new TestWindow(1); });

// The longest question of the bank, three lines in Label1.
const gallery::Register longQuestion(QStringLiteral("test-long-question"), [] {
    auto *window = new TestWindow(6);
    forward(window, 7);
    button(window, "Option2")->click();
    tick(window, 42);
    return window;
});

// The question that starts with its own number, and the last variant.
const gallery::Register numberedQuestion(QStringLiteral("test-numbered-question"), [] {
    auto *window = new TestWindow(10);
    forward(window, 8);
    tick(window, 200);
    return window;
});

// The longest answers of the bank.
const gallery::Register longAnswers(QStringLiteral("test-long-answers"), [] {
    auto *window = new TestWindow(6);
    forward(window, 5);
    button(window, "Option3")->click();
    return window;
});

// Question 1 answered right, the rest left unanswered, then checked.
const gallery::Register reviewedGreen(QStringLiteral("test-reviewed-green"), [] {
    auto *window = new TestWindow(1);
    button(window, "Option1")->click();
    tick(window, 75);
    button(window, "Command3")->click();
    return window;
});

// Seven of ten right, then back to a question answered wrongly.
const gallery::Register reviewedRed(QStringLiteral("test-reviewed-red"), [] {
    auto *window = new TestWindow(4);
    const int answers[10] = {1, 2, 2, 1, 2, 2, 3, 1, 1, 3}; // the last three are wrong
    for (int n = 0; n < 10; ++n) {
        window->findChild<QAbstractButton *>(QStringLiteral("Option%1").arg(answers[n]))->click();
        if (n < 9)
            forward(window, 1);
    }
    tick(window, 612);
    button(window, "Command3")->click();
    button(window, "Command1")->click(); // question 9: 1 instead of 2
    return window;
});

} // namespace

// A teacher's test: a question too long for the form's size, drawn smaller, and an answer too.
namespace {

std::vector<testmode::FileQuestion> teacherQuestions()
{
    testmode::FileQuestion first;
    first.line = 1;
    first.text = QStringLiteral("Мама купила 3 пакета яблок по 5 кг и 2 пакета груш по 4 кг, а папа принёс ещё 6 кг "
                                "слив. Сколько килограммов фруктов принесли в дом мама и папа вместе, если 2 кг "
                                "яблок съели по дороге, а 1 кг груш отдали соседке?");
    first.answers = {QStringLiteral("28 кг"), QStringLiteral("Тридцать один килограмм, не считая съеденных по дороге"),
                     QStringLiteral("26 кг")};
    first.answerLines = {1, 1, 1};
    testmode::FileQuestion second;
    second.line = 3;
    second.text = QStringLiteral("Сколько сторон у треугольника?");
    second.answers = {QStringLiteral("3"), QStringLiteral("4")};
    second.answerLines = {3, 3};
    return {first, second};
}

int keepOrder(int bound) { return bound - 1; }

const gallery::Register teacherLong(QStringLiteral("test-file-long-texts"), [] {
    return new TestWindow(QStringLiteral("Задачи про фрукты"), teacherQuestions(), keepOrder);
});

// Two answers: the third button is hidden. Checked with the question unanswered.
const gallery::Register teacherTwo(QStringLiteral("test-file-two-answers"), [] {
    auto *window = new TestWindow(QStringLiteral("Задачи про фрукты"), teacherQuestions(), keepOrder);
    forward(window, 1);
    button(window, "Command3")->click();
    return window;
});

} // namespace
