// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The monkey's table of the trainer (Form1): its five states, the counters and the entry, and
// what one event may change of them.

#include "monkey_table.h"

#include "trainer/trainerwindow.h"
#include "ui/lockedfield.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace monkey {
namespace {

using trainer::TrainerWindow;
using TState = trainer::TrainerWindow::State;

const QString kNoOperationTitle = QStringLiteral("тренажер");
const QString kNoOperationText = QStringLiteral("выберите хотя бы одно арифметическое действие");
const QString kLimitTitle = QStringLiteral("Тренажер");
const QString kQuestionsOverText = QStringLiteral("вопросы закончились, нажмите кнопку 'Оценить работу'");
const QString kTimeOverText = QStringLiteral("время закончилось, нажмите кнопку 'Оценить работу'");

// Turns a state into its name for failure messages by indexing five names with the enum value. The
// order of the names must therefore match the order of `State`, the same order the `moves` table
// and `figures.trainerStates` are indexed by.
const char *trainerStateName(TState state)
{
    const char *names[] = {"Settings", "Ready", "QuestionPending", "LimitReached", "Graded"};
    return names[int(state)];
}

// The pupil's entry read as the trainer reads it, compared with a whole answer: a leading minus,
// digits, at most one decimal point; reading stops at the first character that does not fit.
// An entry without a digit ("", "-", "-.") is no answer and equals nothing.
bool entryEquals(const QString &entry, long long answer)
{
    if (entry.isEmpty())
        return false;
    // Example: "-12.00" sets negative, reads whole 12 and finds only zeros after the point, so it
    // equals -12. "12.5" has a nonzero fraction and equals nothing.
    int i = 0;
    bool negative = false;
    if (i < entry.size() && entry[i] == u'-') {
        negative = true;
        ++i;
    }
    long long whole = 0;
    bool digits = false;
    while (i < entry.size() && entry[i].isDigit()) {
        whole = whole * 10 + entry[i].digitValue();
        digits = true;
        ++i;
    }
    // Fraction digits only count as digits and must all be zeros. So ".0" equals 0, and "3."
    // equals 3 through its whole part alone.
    bool fractionZero = true;
    if (i < entry.size() && entry[i] == u'.') {
        ++i;
        while (i < entry.size() && entry[i].isDigit()) {
            digits = true;
            if (entry[i] != u'0')
                fractionZero = false;
            ++i;
        }
    }
    if (!digits)
        return false;
    if (!fractionZero)
        return false;
    return (negative ? -whole : whole) == answer;
}

// 100 · right / total, halves to the even neighbour, in whole numbers.
int percentOf(int right, int total)
{
    // Rounds with integer arithmetic only, so total must be above zero. Example: 3 of 8 gives
    // 300/8 = 37 remainder 4; twice that is 8 == total with 37 odd, so 38. For 1 of 8, 12 is even
    // and stays 12. For 2 of 3, twice the remainder 2 is 4 > 3, so 67.
    const long long scaled = 100LL * right;
    long long quotient = scaled / total;
    const long long twiceRemainder = 2 * (scaled % total);
    if (twiceRemainder > total || (twiceRemainder == total && quotient % 2 == 1))
        ++quotient;
    return int(quotient);
}

// Checks the trainer window against its rules after each event. `snapshot` records the counters
// before the event, `check` then compares the window's widgets and the new counters with the state
// table and with `before`, and `work` plans presses that drive an exercise forward.
class TrainerTable final : public WindowTable
{
public:
    TrainerTable(QWidget *w, Rules rules, Figures &figures);

    QString fingerprint() const override;
    void snapshot() override;
    void check(bool targeted) override;
    void checkFresh() override;
    void checkMessages(const QStringList &texts) override;
    void tick(QTimer *timer) override;
    // Timer2 is the countdown; `tick` sends any other timer to the clock.
    bool isCountdown(const QTimer *timer) const override { return timer == Timer2; }
    void close(int how) override;
    // resTb is the one field that must refuse the physical keyboard; `check` verifies it stays
    // locked.
    QList<QLineEdit *> lockedFields() const override { return {resTb}; }
    bool canWork() const override { return true; }
    Work work(int aim) override;
    QList<QWidget *> laterClicks() const override;

private:
    // Assumes the window given to the table is a `TrainerWindow`.
    TrainerWindow *trainer() const { return static_cast<TrainerWindow *>(window); }
    // True when none of the four operation boxes is checked. Starting in that case is what brings
    // the no-operation message.
    bool noOperation() const
    {
        return std::none_of(std::begin(ops), std::end(ops), [](QCheckBox *box) { return box->isChecked(); });
    }

    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4;
    // ops follows the order "clo", "wih", "umn", "del"; `checkFresh` expects only the first two
    // checked in a new window.
    QCheckBox *Check2, *Check3, *Check4, *ops[4];
    QRadioButton *sizes[3];
    QComboBox *List1, *List2;
    QAbstractButton *Command1, *Command2, *Command3, *Command4, *Command5;
    QAbstractButton *keys[14]; // calk1(0..9), ".", "C", "-", and "Enter" last
    QLabel *Label2, *Label3, *Label6, *Label7, *Label8, *Label10, *Label12, *Label13, *Label14, *sl1Lb, *sl2Lb;
    QLineEdit *resTb, *swTb, *soTb, *otwetTb;
    QWidget *prav, *neprav, *grades[4];
    QTimer *Timer1, *Timer2;
    QMenuBar *menu;

    // The state before the event.
    struct {
        TState state = TState::Settings;
        bool pending = false;
        int asked = 0;
        int right = 0;
        int questionsLeft = 0;
        int secondsLeft = 0;
        QString entry;
        long long expected = 0;
    } before;
};

TrainerTable::TrainerTable(QWidget *w, Rules rules_, Figures &figures_)
    : WindowTable(w, std::move(rules_), figures_)
{
    Frame1 = child<QGroupBox>(w, "Frame1");
    Frame2 = child<QGroupBox>(w, "Frame2");
    Frame3 = child<QGroupBox>(w, "Frame3");
    Frame4 = child<QGroupBox>(w, "Frame4");
    Check2 = child<QCheckBox>(w, "Check2");
    Check3 = child<QCheckBox>(w, "Check3");
    Check4 = child<QCheckBox>(w, "Check4");
    const char *opNames[] = {"clo", "wih", "umn", "del"};
    for (int i = 0; i < 4; ++i)
        ops[i] = child<QCheckBox>(w, opNames[i]);
    const char *sizeNames[] = {"h1", "h2", "h3"};
    for (int i = 0; i < 3; ++i)
        sizes[i] = child<QRadioButton>(w, sizeNames[i]);
    List1 = child<QComboBox>(w, "List1");
    List2 = child<QComboBox>(w, "List2");
    Command1 = child<QAbstractButton>(w, "Command1");
    Command2 = child<QAbstractButton>(w, "Command2");
    Command3 = child<QAbstractButton>(w, "Command3");
    Command4 = child<QAbstractButton>(w, "Command4");
    Command5 = child<QAbstractButton>(w, "Command5");
    // The digit keys are looked up with `findChild`, which yields null for a missing name. The
    // loop below stops the run if any of the 14 keys is absent.
    for (int digit = 0; digit < 10; ++digit)
        keys[digit] = w->findChild<QAbstractButton *>(QStringLiteral("calk1_%1").arg(digit));
    keys[10] = child<QAbstractButton>(w, "calk2");
    keys[11] = child<QAbstractButton>(w, "calk4");
    keys[12] = child<QAbstractButton>(w, "calc5");
    // Enter is the "Задать" button Command2, so it is both a terminal key and the judging button.
    keys[13] = Command2;
    for (QAbstractButton *key : keys) {
        if (!key)
            qFatal("monkey: a terminal key is missing");
    }
    Label2 = child<QLabel>(w, "Label2");
    Label3 = child<QLabel>(w, "Label3");
    Label6 = child<QLabel>(w, "Label6");
    Label7 = child<QLabel>(w, "Label7");
    Label8 = child<QLabel>(w, "Label8");
    Label10 = child<QLabel>(w, "Label10");
    Label12 = child<QLabel>(w, "Label12");
    Label13 = child<QLabel>(w, "Label13");
    Label14 = child<QLabel>(w, "Label14");
    sl1Lb = child<QLabel>(w, "sl1Lb");
    sl2Lb = child<QLabel>(w, "sl2Lb");
    resTb = child<QLineEdit>(w, "resTb");
    swTb = child<QLineEdit>(w, "swTb");
    soTb = child<QLineEdit>(w, "soTb");
    otwetTb = child<QLineEdit>(w, "otwetTb");
    prav = child(w, "prav");
    neprav = child(w, "neprav");
    // Index i of grades goes with index i of the phrase list in `check`.
    for (int i = 0; i < 4; ++i)
        grades[i] = w->findChild<QWidget *>(QStringLiteral("Image1_%1").arg(i));
    Timer1 = child<QTimer>(w, "Timer1");
    Timer2 = child<QTimer>(w, "Timer2");
    // The close title and the menu belong to a `QMainWindow`; `close(1)` clicks this menu bar.
    menu = static_cast<QMainWindow *>(w)->menuBar();
}

// Joins state number, asked, right, questions left, seconds left, pending and the expected answer
// with "/". Two windows with the same string agree on all seven quantities.
QString TrainerTable::fingerprint() const
{
    const TrainerWindow *t = trainer();
    return QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
        .arg(int(t->state()))
        .arg(t->askedCount())
        .arg(t->rightAnswers())
        .arg(t->questionsLeft())
        .arg(t->secondsLeft())
        .arg(t->questionPending())
        .arg(t->question().expectedAnswer());
}

// The entry is taken from resTb and the expected answer from the current question. A later Enter
// clears both, so they must be saved before the event.
void TrainerTable::snapshot()
{
    const TrainerWindow *t = trainer();
    before.state = t->state();
    before.pending = t->questionPending();
    before.asked = t->askedCount();
    before.right = t->rightAnswers();
    before.questionsLeft = t->questionsLeft();
    before.secondsLeft = t->secondsLeft();
    before.entry = resTb->text();
    before.expected = t->question().expectedAnswer();
}

void TrainerTable::check(bool targeted)
{
    TrainerWindow *w = trainer();
    const QString &slot = rules.window();
    const TState s = w->state();
    const bool pending = w->questionPending();
    const bool timed = Check4->isChecked();
    const int asked = w->askedCount();
    const int right = w->rightAnswers();
    // Counts how often each state is seen, indexed by the enum value.
    ++figures.trainerStates[size_t(s)];

    // The state table.
    rules.expect(Frame3->isEnabled() == (s == TState::Settings), "the settings respond exactly in Settings");
    rules.expect(Command5->isEnabled() == (s == TState::Settings), "\"Старт\" responds exactly in Settings");
    rules.expect(Command1->isEnabled() == (s == TState::Ready), "\"Задать вопрос\" responds exactly in Ready");
    if (s == TState::QuestionPending)
        rules.expect(pending, "a question is pending in QuestionPending");
    if (s == TState::Settings || s == TState::Ready || s == TState::Graded)
        rules.expect(!pending, "no question is pending in Settings, Ready or Graded");
    // The keypad responds while a question is pending. That covers QuestionPending and a
    // LimitReached reached with a question still open.
    const bool terminal = s == TState::QuestionPending || (s == TState::LimitReached && pending);
    for (QAbstractButton *key : keys) {
        // Stops at the first wrong key, so one event reports the keypad at most once.
        if (key->isEnabled() != terminal) {
            rules.fail(QStringLiteral("%1: terminal key %2 is %3 in state %4 (pending %5)")
                           .arg(slot, key->objectName(), key->isEnabled() ? "enabled" : "disabled")
                           .arg(QLatin1String(trainerStateName(s)))
                           .arg(pending));
            break;
        }
    }
    // Grading is open in Ready once at least one question was asked, in LimitReached with nothing
    // pending, and in Graded.
    const bool grade = (s == TState::Ready && asked > 0) || (s == TState::LimitReached && !pending) || s == TState::Graded;
    if (Command3->isEnabled() != grade)
        rules.fail(QStringLiteral("%1: \"Оценить работу\" is %2 in state %3 with %4 asked, pending %5")
                       .arg(slot, Command3->isEnabled() ? "enabled" : "disabled")
                       .arg(QLatin1String(trainerStateName(s)))
                       .arg(asked)
                       .arg(pending));
    rules.expect(Command4->isVisibleTo(w) == (s == TState::Graded), "\"Начать заново\" is shown exactly in Graded");
    // `isEnabledTo(Frame3)` looks at Frame4's own enabling up to Frame3. The result does not
    // depend on Frame3 being disabled outside Settings.
    rules.expect(Frame4->isEnabledTo(Frame3) == timed, "the time limit lists respond exactly while \"на время\" is checked");
    rules.expect(Label3->isVisibleTo(w) == Check2->isChecked(), "the date shows exactly while \"дата\" is checked");
    rules.expect(Label6->isVisibleTo(w) == Check3->isChecked(), "the clock shows exactly while \"время\" is checked");
    // Their caption until the first tick, then the date and the time written the Russian way.
    static const QRegularExpression dateText(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"));
    static const QRegularExpression timeText(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    // Each label may still hold its caption or a date such as "05.03.2024" or a time such as
    // "14:07:09"; anything else fails.
    if (Label3->text() != QStringLiteral("Дата") && !dateText.match(Label3->text()).hasMatch())
        rules.fail(QStringLiteral("%1: Label3 reads «%2»").arg(slot, Label3->text()));
    if (Label6->text() != QStringLiteral("время") && !timeText.match(Label6->text()).hasMatch())
        rules.fail(QStringLiteral("%1: Label6 reads «%2»").arg(slot, Label6->text()));
    // The four limit labels belong to a timed exercise that has been started, so they stay hidden
    // in Settings even with "на время" checked.
    const bool timedLabels = s != TState::Settings && timed;
    for (QLabel *label : {Label10, Label12, Label13, Label14})
        rules.expect(label->isVisibleTo(w) == timedLabels, "the four labels of the limit show exactly in a started timed exercise");
    rules.expect(Timer1->isActive(), "Timer1 runs as long as the window is open");
    // The countdown runs in the three working states of a timed exercise and stops at 0 seconds.
    // It is therefore off in Settings and Graded.
    const bool countdown = (s == TState::Ready || s == TState::QuestionPending || s == TState::LimitReached) && timed
        && w->secondsLeft() > 0;
    rules.expect(Timer2->isActive() == countdown, "Timer2 runs exactly while a timed exercise has time left and is not graded");

    // Bounds of the counters.
    rules.expect(right >= 0 && asked >= right, "0 <= rightAnswers <= askedCount");
    rules.expect(w->questionsLeft() >= 0, "questionsLeft >= 0");
    rules.expect(w->secondsLeft() >= 0, "secondsLeft >= 0");
    const QStringList questionChoices{"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "55", "60"};
    const QStringList minuteChoices{"1", "5", "10", "15", "20", "25", "30", "35", "40", "45"};
    rules.expect(questionChoices.contains(List1->currentText()), "List1 holds one of its items");
    rules.expect(minuteChoices.contains(List2->currentText()), "List2 holds one of its items");
    // Example: with "10" chosen and 3 asked, 7 questions must be left; with "5" minutes,
    // secondsLeft stays at or below 300.
    if (timedLabels) {
        rules.expect(asked + w->questionsLeft() == List1->currentText().toInt(),
                     "askedCount + questionsLeft is the number of questions chosen");
        rules.expect(w->secondsLeft() <= List2->currentText().toInt() * 60, "secondsLeft stays within the chosen minutes");
        rules.expectText(Label13->text(), QString::number(w->questionsLeft()), "Label13");
        rules.expectText(Label14->text(), QString::number(w->secondsLeft()), "Label14");
    }
    if (s == TState::Ready && timed)
        rules.expect(w->questionsLeft() > 0 && w->secondsLeft() > 0, "Ready in a timed exercise has questions and time left");
    if (s == TState::LimitReached)
        rules.expect(timed && (w->questionsLeft() == 0 || w->secondsLeft() == 0), "LimitReached only when a limit is reached");
    if (s == TState::QuestionPending && timed)
        rules.expect(w->secondsLeft() > 0, "QuestionPending in a timed exercise has time left");

    // What the window shows of them.
    rules.expectText(swTb->text(), QString::number(asked - (pending ? 1 : 0)), "swTb");
    rules.expectText(soTb->text(), QString::number(right), "soTb");
    rules.expectText(Frame1->title(), asked == 0 ? QStringLiteral("вопрос") : QStringLiteral("вопрос ") + spaced(asked), "Frame1");

    // The entry: at most 11 characters of digits, "." and a leading "-"; empty unless pending.
    const QString entry = resTb->text();
    // `isDigit` also accepts non-ASCII digits, so the code below < 128 limits them to 0–9. A minus
    // is allowed only as the first character, and an over-long entry fails. The failure text shows
    // at most 40 characters.
    bool alphabet = entry.size() <= 11;
    for (int i = 0; i < entry.size(); ++i) {
        const QChar ch = entry[i];
        if (!(ch.isDigit() && ch.unicode() < 128) && ch != u'.' && !(ch == u'-' && i == 0))
            alphabet = false;
    }
    if (!alphabet)
        rules.fail(QStringLiteral("%1: resTb holds «%2»").arg(slot, entry.left(40)));
    if (!pending)
        rules.expect(entry.isEmpty(), "the entry is empty while no question is pending");
    rules.expect(gui::isKeyboardLocked(resTb), "resTb stays locked for the physical keyboard");

    // The question line.
    const QStringList signs{"+", "-", "\u00B7", ":"};
    if (pending) {
        const trainer::Question &question = w->question();
        rules.expectText(sl1Lb->text(), spaced(question.leftNumber()), "sl1Lb");
        rules.expectText(sl2Lb->text(), spaced(question.rightNumber()), "sl2Lb");
        rules.expectText(Label2->text(), question.sign(), "Label2");
        rules.expect(question.expectedAnswer() >= 0, "the answer of a question is never negative");
    } else {
        rules.expect(sl1Lb->text().isEmpty() && sl2Lb->text().isEmpty(), "the numbers are gone once the answer is judged");
    }
    rules.expect(Label2->text().isEmpty() || signs.contains(Label2->text()), "Label2 holds a sign or nothing");

    // The verdict and the grade.
    const QString verdict = otwetTb->text();
    rules.expect(verdict.isEmpty() || verdict == QStringLiteral("Правильно!") || verdict == QStringLiteral("Неправильно!"),
                 "otwetTb holds a verdict or nothing");
    rules.expect(prav->isVisibleTo(w) == (verdict == QStringLiteral("Правильно!")), "prav shows exactly with \"Правильно!\"");
    rules.expect(neprav->isVisibleTo(w) == (verdict == QStringLiteral("Неправильно!")),
                 "neprav shows exactly with \"Неправильно!\"");
    // Ordered by mark 0 to 3; a phrase's index also picks the one grade picture that may show.
    const QStringList phrases{"ПОПРОБУЙ ЕЩЕ!", "МОЖНО ЛУЧШЕ!", "ХОРОШАЯ РАБОТА!", "ОТЛИЧНАЯ РАБОТА!"};
    const int phrase = phrases.indexOf(Label7->text());
    rules.expect(Label7->text().isEmpty() || phrase >= 0, "Label7 holds a grade phrase or nothing");
    for (int i = 0; i < 4; ++i)
        rules.expect(grades[i]->isVisibleTo(w) == (i == phrase), "exactly the grade's picture shows");
    const QString percentText = Label8->text();
    if (percentText.isEmpty()) {
        rules.expect(phrase < 0, "the percentage and the phrase come together");
    } else {
        bool ok = false;
        // Label8 reads like " 85 %": `mid(1, size - 3)` drops the leading space and the trailing "
        // %". For size 5 that leaves "85".
        const int percent = percentText.mid(1, percentText.size() - 3).toInt(&ok);
        rules.expect(ok && percentText.startsWith(QLatin1Char(' ')) && percentText.endsWith(QLatin1String(" %")) && percent >= 0
                         && percent <= 100,
                     "Label8 reads \" N %\" with N from 0 to 100");
        rules.expect(phrase >= 0, "the percentage and the phrase come together");
    }
    if (s == TState::Graded) {
        // A timed exercise is graded against the chosen number of questions, so unasked ones count
        // as wrong. Example: 10 chosen, 6 right gives 60. Otherwise it is graded against the
        // number asked.
        const int total = timed ? List1->currentText().toInt() : asked;
        const int percent = percentOf(right, total);
        rules.expectText(percentText, spaced(percent) + QStringLiteral(" %"), "Label8");
        // Compares by cross-multiplying instead of using the rounded percent. At least 90 % gives
        // mark 3, 70 % gives 2, 50 % gives 1, less gives 0. Example: 7 of 10 is 70 >= 70, so mark
        // 2; 89 of 100 is 890 < 900, so 2 rather than 3.
        const int mark = 10 * right >= 9 * total ? 3 : 10 * right >= 7 * total ? 2 : 2 * right >= total ? 1 : 0;
        rules.expectText(Label7->text(), phrases[mark], "Label7");
    }

    // What the event may have done.
    if (!targeted)
        return;
    const auto &b = before;
    // Rows are the state before, columns the state after, both in enum order. Staying put is
    // allowed everywhere. Graded returns to Settings only by restarting, and LimitReached can only
    // stay or become Graded.
    static const bool moves[5][5] = {
        // to: Settings Ready Pending Limit Graded
        {true, true, false, false, false},  // from Settings
        {false, true, true, true, true},    // from Ready
        {false, true, true, true, false},   // from QuestionPending
        {false, false, false, true, true},  // from LimitReached
        {true, false, false, false, true},  // from Graded
    };
    if (!moves[int(b.state)][int(s)])
        rules.fail(QStringLiteral("%1: moved from state %2 to %3")
                       .arg(slot)
                       .arg(QLatin1String(trainerStateName(b.state)), QLatin1String(trainerStateName(s))));
    // A restart must also reset both lists to "10" and "5".
    const bool restarted = b.state == TState::Graded && s == TState::Settings;
    if (restarted) {
        rules.expect(asked == 0 && right == 0, "\"Начать заново\" sets both counters to 0");
        rules.expectText(List1->currentText(), QStringLiteral("10"), "List1");
        rules.expectText(List2->currentText(), QStringLiteral("5"), "List2");
    } else {
        // askedCount rises by exactly one, and only when a question becomes pending while none
        // was.
        rules.expect(asked == b.asked || (asked == b.asked + 1 && !b.pending && pending), "askedCount grows by one per question");
        if (b.pending && !pending) {
            // The verdict is recomputed from the saved entry and expected answer. A correct "-0"
            // or "7.00" thus counts the same way the trainer's reading does.
            const bool judgedRight = entryEquals(b.entry, b.expected);
            rules.expect(right == b.right + (judgedRight ? 1 : 0),
                         "\"Enter\" counts the answer right exactly when the entry is the expected number");
            rules.expectText(verdict, judgedRight ? QStringLiteral("Правильно!") : QStringLiteral("Неправильно!"), "otwetTb");
        } else
            rules.expect(right == b.right, "rightAnswers changes only when an answer is judged");
    }
    // Allowed entry changes for one key while a question stays pending. From "12", a digit may
    // give "120", the point "12.", "C" "1". A point on an empty entry gives "0.", a minus is
    // allowed only on an empty one, and a digit is added only while the entry has at most 9
    // characters. An unchanged entry is accepted for keys that had no effect.
    if (b.pending && pending) {
        // The terminal keys work at the end of the entry.
        const QString &was = b.entry;
        const bool same = entry == was;
        const bool digit = entry.size() == was.size() + 1 && entry.startsWith(was) && entry.back().isDigit() && was.size() <= 9;
        const bool point = (was.isEmpty() && entry == QLatin1String("0."))
            || (!was.isEmpty() && !was.endsWith(QLatin1Char('.')) && entry == was + QLatin1Char('.'));
        const bool clear = !was.isEmpty() && entry == was.chopped(1);
        const bool minus = was.isEmpty() && entry == QLatin1String("-");
        if (!(same || digit || point || clear || minus))
            rules.fail(QStringLiteral("%1: the entry went from «%2» to «%3»").arg(slot, was, entry));
    }
}

// The defaults of a new window: Settings with zero counters, the first two operations, the first
// size, no limit, no date, no clock, lists at "10" and "5", and no countdown.
void TrainerTable::checkFresh()
{
    const TrainerWindow *t = trainer();
    rules.expect(t->state() == TState::Settings && t->askedCount() == 0 && t->rightAnswers() == 0,
                 "a new trainer starts in Settings with zero counters");
    rules.expect(ops[0]->isChecked() && ops[1]->isChecked() && !ops[2]->isChecked() && !ops[3]->isChecked(),
                 "a new trainer has addition and subtraction checked");
    rules.expect(sizes[0]->isChecked() && !Check4->isChecked() && !Check2->isChecked() && !Check3->isChecked(),
                 "a new trainer has one-digit numbers and no limit, date or clock");
    rules.expectText(List1->currentText(), QStringLiteral("10"), "List1");
    rules.expectText(List2->currentText(), QStringLiteral("5"), "List2");
    rules.expect(!Timer2->isActive(), "a new trainer has no countdown");
}

// The trainer's messages come exactly when their conditions are met.
void TrainerTable::checkMessages(const QStringList &texts)
{
    const TrainerWindow *t = trainer();
    const bool timed = Check4->isChecked();
    // The no-operation message is checked only for where it comes from, not how often. The two
    // limit messages must come exactly once when their condition holds, and never otherwise.
    if (texts.count(kNoOperationText) > 0)
        rules.expect(before.state == TState::Settings && t->state() == TState::Settings && noOperation(),
                     "\"выберите хотя бы одно арифметическое действие\" comes only for \"Старт\" without an operation");
    // A question counts as judged when one was pending before the event and none is now.
    const bool judged = before.pending && !t->questionPending();
    rules.expect(texts.count(kQuestionsOverText) == ((judged && timed && t->questionsLeft() == 0) ? 1 : 0),
                 "\"вопросы закончились\" comes exactly when the last question of a timed exercise is judged");
    rules.expect(texts.count(kTimeOverText)
                     == ((before.secondsLeft > 0 && t->secondsLeft() == 0 && before.state != TState::Settings) ? 1 : 0),
                 "\"время закончилось\" comes exactly when the countdown reaches 0");
}

// Drives the timers by hand: Timer2 advances the countdown, and any other timer the clock.
void TrainerTable::tick(QTimer *timer)
{
    if (timer == Timer2)
        trainer()->countdownTick();
    else
        trainer()->clockTick();
}

// `how` picks the way to close: 1 clicks the first menu action at its centre, 2 sends the access
// key, and any other value calls `close()` directly.
void TrainerTable::close(int how)
{
    if (how == 1) {
        // "&Выход" on the menu bar, clicked.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(menu->actions().constFirst()).center());
    } else if (how == 2) {
        // Its access key, Alt+В.
        QApplication::setActiveWindow(window);
        QWidget *focus = window->focusWidget() ? window->focusWidget() : window;
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key(0x0412), QStringLiteral("в"), Qt::AltModifier);
    } else {
        window->close();
    }
}

// Plans the presses for the current state. `aim` picks between variants, such as a short timed
// exercise or grading again instead of restarting.
Work TrainerTable::work(int aim)
{
    Work work;
    QList<Press> &presses = work.presses;
    switch (trainer()->state()) {
    case TState::Settings:
        // A short timed exercise (5 questions, 1 minute) now and then, otherwise as set.
        work.plan = QStringLiteral("start an exercise");
        // For aim 0 or 1, the first items of the lists are chosen, "5" questions and "1" minute,
        // in timed mode.
        if (aim < 2) {
            if (!Check4->isChecked())
                presses.append({Check4});
            presses.append({List1, 0});
            presses.append({List2, 0});
        }
        // With aim 3 and no operation checked, Start is pressed with none. That path is the one
        // that brings the no-operation message.
        if (aim != 3 && noOperation())
            presses.append({ops[aim]});
        presses.append({Command5});
        break;
    case TState::Ready:
    case TState::QuestionPending: {
        if (trainer()->state() == TState::Ready)
            presses.append({Command1});
        work.plan = QStringLiteral("answer the question right");
        // One "C" per character plus one more, so the entry is empty before the answer is typed.
        for (int i = 0; i <= resTb->text().size(); ++i)
            presses.append({keys[11]}); // "C" until the entry is empty
        presses.append({nullptr}); // the digits, once the question is there
        presses.append({Command2});
        break;
    }
    case TState::LimitReached:
        work.plan = QStringLiteral("answer, or ask for the grade");
        if (trainer()->questionPending()) {
            // Answering an open question uses the same digits-then-Enter pair as in
            // QuestionPending.
            presses.append({nullptr});
            presses.append({Command2});
        } else {
            presses.append({Command3});
        }
        break;
    case TState::Graded:
        work.plan = QStringLiteral("start again");
        // aim 0 presses the grading button again in Graded; other aims restart.
        presses.append({aim == 0 ? Command3 : Command4});
        break;
    }
    return work;
}

// The digits of the expected answer, read when the question stands on the window.
QList<QWidget *> TrainerTable::laterClicks() const
{
    QList<QWidget *> clicks;
    if (trainer()->questionPending()) {
        for (QChar ch : QString::number(trainer()->question().expectedAnswer()))
            clicks.append(keys[ch.digitValue()]);
    }
    return clicks;
}

} // namespace

WindowFacts trainerWindowFacts()
{
    // Ties the trainer's kind, menu item, object name and close title to its three expected
    // messages and to the factory of this table; the two limit messages share one title.
    return {.kind = shell::WindowKind::Trainer,
            .menuItem = QStringLiteral("mnuPrimer"),
            .objectName = QStringLiteral("Form1"),
            .closeTitle = QStringLiteral("Тренажер"),
            .messages = {{kNoOperationTitle, kNoOperationText}, {kLimitTitle, kQuestionsOverText}, {kLimitTitle, kTimeOverText}},
            .table = makeTable<TrainerTable>};
}

} // namespace monkey
