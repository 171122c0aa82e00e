// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The monkey's table of a test variant (frmTest1 … frmTest10): answering and reviewed, the
// question shown and the answers chosen, and what one event may change of them.

#include "monkey_table.h"

#include "testmode/testwindow.h"
#include "ui/circleshape.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTimer>

#include <cstdlib>

namespace monkey {
namespace {

using Phase = testmode::TestAttempt::Phase;

// Reads the TestAttempt behind the window as well as its controls; snapshot() keeps the attempt's
// state before an event, and check(true) compares the state after it with that copy.
class TestTable final : public WindowTable
{
public:
    TestTable(QWidget *w, Rules rules, Figures &figures);

    QString fingerprint() const override;
    void snapshot() override;
    void check(bool targeted) override;
    void checkFresh() override;
    void checkClick(QWidget *target, QPoint position, bool disabled) override;
    // Calls the window's own tick instead of firing Timer1, so a tick happens even while the timer
    // is stopped.
    void tick(QTimer *) override { testWindow()->tick(); }
    // There is sensible work only while answering; a reviewed test offers none.
    bool canWork() const override { return attempt().phase() == Phase::Answering; }
    Work work(int aim) override;

private:
    // The cast holds because testWindowFacts binds this table to the test windows only.
    testmode::TestWindow *testWindow() const { return static_cast<testmode::TestWindow *>(window); }
    const testmode::TestAttempt &attempt() const { return testWindow()->attempt(); }

    QAbstractButton *options[3], *Command1, *Command2, *Command3;
    gui::CircleShape *red, *green;
    QLabel *Label1, *Label2, *Label3, *Label4, *lblTime;
    QTimer *Timer1;

    // The state before the event.
    struct {
        Phase phase = Phase::Answering;
        int current = 1;
        // Indexed by question number minus one, for the ten questions.
        std::array<int, 10> chosen{};
        qint64 elapsed = 0;
    } before;
};

// child() ends the run when a control is missing, so none of these fields is ever null.
TestTable::TestTable(QWidget *w, Rules rules_, Figures &figures_)
    : WindowTable(w, std::move(rules_), figures_)
{
    options[0] = child<QAbstractButton>(w, "Option1");
    options[1] = child<QAbstractButton>(w, "Option2");
    options[2] = child<QAbstractButton>(w, "Option3");
    Command1 = child<QAbstractButton>(w, "Command1");
    Command2 = child<QAbstractButton>(w, "Command2");
    Command3 = child<QAbstractButton>(w, "Command3");
    red = child<gui::CircleShape>(w, "red");
    green = child<gui::CircleShape>(w, "green");
    Label1 = child<QLabel>(w, "Label1");
    Label2 = child<QLabel>(w, "Label2");
    Label3 = child<QLabel>(w, "Label3");
    Label4 = child<QLabel>(w, "Label4");
    lblTime = child<QLabel>(w, "lblTime");
    Timer1 = child<QTimer>(w, "Timer1");
}

QString TestTable::fingerprint() const
{
    const testmode::TestAttempt &a = attempt();
    // Phase, shown question and seconds are separated by slashes; the ten answers follow with no
    // separator, which keeps fingerprints apart only while each answer is one digit, as check()
    // requires.
    QString out = QStringLiteral("%1/%2/%3/").arg(int(a.phase())).arg(a.currentNumber()).arg(a.elapsedSeconds());
    for (int n = 1; n <= 10; ++n)
        out += QString::number(a.chosenAnswer(n));
    return out;
}

void TestTable::snapshot()
{
    const testmode::TestAttempt &a = attempt();
    before.phase = a.phase();
    before.current = a.currentNumber();
    for (int n = 1; n <= 10; ++n)
        before.chosen[size_t(n - 1)] = a.chosenAnswer(n);
    before.elapsed = a.elapsedSeconds();
}

void TestTable::check(bool targeted)
{
    QWidget *w = window;
    const testmode::TestAttempt &a = attempt();
    const bool answering = a.phase() == Phase::Answering;
    const int current = a.currentNumber();
    // Counts every check by phase: slot 0 for answering, slot 1 for reviewed.
    ++figures.testPhases[answering ? 0 : 1];

    // The state table.
    rules.expect(current >= 1 && current <= 10, "currentQuestion is 1..10");
    // All three answer buttons must be enabled while answering and disabled otherwise.
    bool optionsRight = true;
    for (QAbstractButton *option : options)
        optionsRight = optionsRight && option->isEnabled() == answering;
    rules.expect(optionsRight, "the answer buttons respond exactly while answering");
    rules.expect(Command3->isEnabled() == answering, "\"Проверить тест\" responds exactly while answering");
    // "<" is disabled only on question 1 and ">" only on question 10, in either phase.
    rules.expect(Command1->isEnabled() == (current > 1), "\"<\" is enabled except on question 1");
    rules.expect(Command2->isEnabled() == (current < 10), "\">\" is enabled except on question 10");
    // isVisibleTo(w) judges the lights relative to the window, so the rule holds even when the
    // window itself is not shown.
    rules.expect(red->isVisibleTo(w) == !answering && green->isVisibleTo(w) == !answering, "the lights show exactly after the check");
    rules.expect(Timer1->isActive() == answering, "the clock runs exactly while answering");

    // What the window shows.
    rules.expectText(Label2->text(), QStringLiteral("Вопрос ") + spaced(current), "Label2");
    // Counts the checked buttons, and each checked button must be the answer recorded for the
    // shown question.
    int checked = 0;
    for (int i = 0; i < 3; ++i) {
        if (options[i]->isChecked()) {
            ++checked;
            rules.expect(a.chosenAnswer(current) == i + 1, "the selected answer button is the answer chosen for the question");
        }
    }
    // Question 4 answered with 2 needs exactly Option2 checked; question 4 unanswered needs none
    // checked.
    rules.expect(checked == (a.chosenAnswer(current) == testmode::TestAttempt::noAnswer ? 0 : 1),
                 "one answer button is selected for an answered question, none for an unanswered one");
    int rightCount = 0;
    for (int n = 1; n <= 10; ++n) {
        const int chosen = a.chosenAnswer(n);
        rules.expect(chosen >= 0 && chosen <= 3, "every chosen answer is 1..3 or none");
        // An unanswered question never counts as right, whatever its right answer is.
        const bool right = chosen != testmode::TestAttempt::noAnswer && chosen == a.question(n).rightAnswer;
        rules.expect(a.isRight(n) == right, "a question is right exactly when its chosen answer is the right one");
        rightCount += right;
    }
    if (answering) {
        rules.expect(Label3->text().isEmpty() && Label4->text().isEmpty(), "no result while answering");
        // lblTime stays empty until the first second; at 65 seconds it must read " 1 мин. 5 сек.".
        rules.expectText(lblTime->text(), a.elapsedSeconds() == 0 ? QString() : clockOf(a.elapsedSeconds()), "lblTime");
    } else {
        rules.expectText(Label3->text(), QStringLiteral("Правильных ответов - ") + spaced(rightCount) + QStringLiteral(" из 10"),
                         "Label3");
        // Each question is worth 10 percent: 7 right gives "РЕШЕНО  70 %", with two spaces because
        // spaced() adds one.
        rules.expectText(Label4->text(), QStringLiteral("РЕШЕНО ") + spaced(10 * rightCount) + QStringLiteral(" %"), "Label4");
        // The lights follow the shown question, so stepping with "<" or ">" during the review may
        // switch them.
        const bool right = a.isRight(current);
        rules.expect(green->fillColor() == (right ? QColor(0, 255, 0) : QColor(0, 0, 0))
                         && red->fillColor() == (right ? QColor(0, 0, 0) : QColor(255, 0, 0)),
                     "after the check one light is lit for the shown question, the other is black");
    }

    // What the event may have done.
    if (!targeted)
        return;
    const auto &b = before;
    // Once reviewed, the attempt never returns to answering.
    rules.expect(!(b.phase == Phase::Reviewed && answering), "nothing leads back from the review");
    // One event may move the shown question by at most one step.
    rules.expect(std::abs(current - b.current) <= 1, "one step moves by one question");
    for (int n = 1; n <= 10; ++n) {
        if (a.chosenAnswer(n) != b.chosen[size_t(n - 1)]) {
            // The question must have been shown before the event and still be shown after it, so a
            // step and a choice never come in one event.
            rules.expect(b.phase == Phase::Answering && n == b.current && current == b.current,
                         "only the shown question's answer changes, and only while answering");
            rules.expect(a.chosenAnswer(n) != testmode::TestAttempt::noAnswer, "a chosen answer is never taken back");
        }
    }
    // The clock either stays put or gains exactly one second, and the gain is allowed only when
    // the test was answering before the event.
    rules.expect(a.elapsedSeconds() == b.elapsed || (a.elapsedSeconds() == b.elapsed + 1 && b.phase == Phase::Answering),
                 "the clock counts up by seconds while answering only");
}

void TestTable::checkFresh()
{
    const testmode::TestAttempt &a = attempt();
    // Every one of the ten questions must start unanswered.
    bool none = true;
    for (int n = 1; n <= 10; ++n)
        none = none && a.chosenAnswer(n) == testmode::TestAttempt::noAnswer;
    rules.expect(a.phase() == Phase::Answering && a.currentNumber() == 1 && none && a.elapsedSeconds() == 0,
                 "a new test window is on question 1 with no answer chosen and the clock at 0");
    bool unselected = true;
    for (QAbstractButton *option : options)
        unselected = unselected && !option->isChecked();
    rules.expect(unselected, "a new test window has no answer button selected");
}

// A click in the middle of an answer button chooses it while answering.
void TestTable::checkClick(QWidget *target, QPoint position, bool)
{
    for (int i = 0; i < 3; ++i) {
        // Only a click at the exact centre during answering is judged, and before.current must
        // come from a snapshot() taken before the click.
        if (target == options[i] && before.phase == Phase::Answering && position == target->rect().center())
            rules.expect(attempt().chosenAnswer(before.current) == i + 1, "a click on an answer chooses it");
    }
}

// The right answer of the question shown.
Work TestTable::work(int)
{
    // Presses the button at rightAnswer − 1, so the right answer is taken to be 1..3; the press
    // has no list index.
    return {QStringLiteral("choose the right answer"), {{options[attempt().currentQuestion().rightAnswer - 1]}}};
}

} // namespace

WindowFacts testWindowFacts(int variant)
{
    // Variants 1..3 open from "mnuTest…" and the others from "mnuText…": variant 5 uses "mnuText5"
    // and "frmTest5".
    return {.kind = shell::WindowKind::Test,
            .variant = variant,
            .menuItem = (variant <= 3 ? QStringLiteral("mnuTest%1") : QStringLiteral("mnuText%1")).arg(variant),
            .objectName = QStringLiteral("frmTest%1").arg(variant),
            .closeTitle = QStringLiteral("Математика 3 класс. Тесты"),
            .table = makeTable<TestTable>};
}

} // namespace monkey
