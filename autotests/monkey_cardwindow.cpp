// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The monkey's table of the task cards (frmKartochka): no card, a card in progress, a card
// reviewed; the fields, the keypad and the score, and what one event may change of them.

#include "monkey_table.h"

#include "cards/cardwindow.h"
#include "cards/taskcard.h"
#include "ui/lockedfield.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include <climits>

namespace monkey {
namespace {

using CState = cards::CardWindow::State;

// The keypad writes these characters, cmdDig(0) … cmdDig(17).
const QString kKeypadCharacters = QStringLiteral("0123456789():\u00B7-+x=");

// Turns a card state into the name used in failure messages by indexing with the enum's integer
// value, so the order of the array must match NoCard, InProgress, Reviewed.
const char *cardStateName(CState state)
{
    const char *names[] = {"NoCard", "InProgress", "Reviewed"};
    return names[int(state)];
}

// Card window table. Before an event, snapshot() records the state. After it, check() tests every
// rule of the table, and checkClick() adds the rules for the control that was clicked.
class CardTable final : public WindowTable
{
public:
    CardTable(QWidget *w, Rules rules, Figures &figures);

    QString fingerprint() const override;
    void snapshot() override;
    void check(bool targeted) override;
    void checkFresh() override;
    void checkClick(QWidget *target, QPoint position, bool disabled) override;
    // The monkey owns the clock: a tick advances the card window's seconds directly instead of
    // waiting for Timer1's timeout.
    void tick(QTimer *) override { cardWindow()->tick(); }
    // Field 5 is the only numbered field that check() requires to take the physical keyboard, so
    // it is the one offered for typing and pasting.
    QLineEdit *typeableField() const override { return cardWindow()->field(5); }
    QList<QLineEdit *> lockedFields() const override;
    // Work is only offered while a card is in progress; in the other states the fields and keypad
    // are disabled.
    bool canWork() const override { return cardWindow()->state() == CState::InProgress; }
    Work work(int aim) override;

private:
    cards::CardWindow *cardWindow() const { return static_cast<cards::CardWindow *>(window); }

    QComboBox *cboKart;
    // keys[i] is cmdDig_i and writes kKeypadCharacters[i]; for example, cmdDig_10 writes '('.
    QAbstractButton *cmdChance, *cmdRezult, *backspace, *tab, *keys[18];
    QLineEdit *equations[2];
    QPlainTextEdit *txtZadacha;
    QLabel *lblTop, *lbl7, *lblTime, *lblTime2, *lblball;
    // Indexed by field number, so only entries 2..11 are filled; index 0, 1, 12 and 13 stay unset
    // and must not be read.
    QLabel *expected[14];   // 2..11
    QLabel *verdicts[3];    // lblPravOtvet1..3
    // The 18 labels that must be hidden before and during a card and shown once it is reviewed.
    QWidget *solution[18];  // every label that loading hides
    QTimer *Timer1;

    // The state before the event.
    struct {
        // The values in this struct are taken by snapshot() and compared in check() and
        // checkClick() to judge what one event changed.
        CState state = CState::NoCard;
        int activeField = 0;
        QString activeText;
        qint64 elapsed = 0;
    } before;
};

CardTable::CardTable(QWidget *w, Rules rules_, Figures &figures_)
    : WindowTable(w, std::move(rules_), figures_)
{
    cboKart = child<QComboBox>(w, "cboKart");
    cmdChance = child<QAbstractButton>(w, "cmdChance");
    cmdRezult = child<QAbstractButton>(w, "cmdRezult");
    backspace = child<QAbstractButton>(w, "cmdDigbackspace");
    tab = child<QAbstractButton>(w, "cmdDigtab");
    // The keys are looked up directly by their numbered names. A missing one stops the run,
    // because the keypad checks index keys[] blindly.
    for (int i = 0; i < 18; ++i) {
        keys[i] = w->findChild<QAbstractButton *>(QStringLiteral("cmdDig_%1").arg(i));
        if (!keys[i])
            qFatal("monkey: a keypad key is missing");
    }
    equations[0] = child<QLineEdit>(w, "txtUravnenie1");
    equations[1] = child<QLineEdit>(w, "txtUravnenie2");
    txtZadacha = child<QPlainTextEdit>(w, "txtZadacha");
    lblTop = child<QLabel>(w, "lblTop");
    lbl7 = child<QLabel>(w, "lbl7");
    lblTime = child<QLabel>(w, "lblTime");
    lblTime2 = child<QLabel>(w, "lblTime2");
    lblball = child<QLabel>(w, "lblball");
    const char *expectedNames[] = {"lblRechenie11", "lblRechenie12", "lblRechenie13", "lblOtvet1", "lblProverka1",
                                   "lblRechenie21", "lblRechenie22", "lblRechenie23", "lblOtvet2", "lblProverka2"};
    // The names map onto field numbers by an offset of 2: field 2 pairs with lblRechenie11, and
    // field 5 pairs with lblOtvet1.
    for (int number = 2; number <= 11; ++number)
        expected[number] = child<QLabel>(w, expectedNames[number - 2]);
    const char *verdictNames[] = {"lblPravOtvet1", "lblPravOtvet2", "lblPravOtvet3"};
    for (int i = 0; i < 3; ++i)
        verdicts[i] = child<QLabel>(w, verdictNames[i]);
    const char *solutionNames[] = {"lblUravnenie1", "lblRechenie11", "lblRechenie12", "lblRechenie13", "lblOtvet1",
                                   "lblProverka1", "lblUravnenie2", "lblRechenie21", "lblRechenie22", "lblRechenie23",
                                   "lblOtvet2", "lblProverka2", "lblOtvet3", "lblOtvetur1", "lblOtvetUr2",
                                   "lblPravOtvet1", "lblPravOtvet2", "lblPravOtvet3"};
    for (int i = 0; i < 18; ++i)
        solution[i] = child(w, solutionNames[i]);
    Timer1 = child<QTimer>(w, "Timer1");
}

// Summarises the state, active field, elapsed seconds and problem text in one string, for example
// "1/5/42" followed by the text, so that two calls differ whenever any of them changed.
QString CardTable::fingerprint() const
{
    const cards::CardWindow *c = cardWindow();
    return QStringLiteral("%1/%2/%3").arg(int(c->state())).arg(c->activeField()).arg(c->elapsedSeconds())
        + txtZadacha->toPlainText();
}

void CardTable::snapshot()
{
    const cards::CardWindow *c = cardWindow();
    before.state = c->state();
    before.activeField = c->activeField();
    // The active field may have no QLineEdit; the guard then keeps an empty text rather than
    // dereferencing null.
    QLineEdit *field = c->field(c->activeField());
    before.activeText = field ? field->text() : QString();
    before.elapsed = c->elapsedSeconds();
}

void CardTable::check(bool targeted)
{
    cards::CardWindow *w = cardWindow();
    const QString &slot = rules.window();
    const CState s = w->state();
    const bool working = s == CState::InProgress;
    const bool choosing = !working;
    // Counts how often this state was seen, indexed by the enum value.
    ++figures.cardStates[size_t(s)];

    // The state table.
    rules.expect(cboKart->isVisibleTo(w) == choosing && cmdChance->isVisibleTo(w) == choosing,
                 "the selector and \"Карточка\" show exactly when no card is in progress");
    rules.expect(lblTop->isVisibleTo(w) == (s == CState::NoCard), "the instruction line shows exactly before the first card");
    rules.expect(lbl7->isVisibleTo(w) == (s != CState::NoCard), "the card number shows once a card is loaded");
    rules.expect(equations[0]->isEnabled() == working && equations[1]->isEnabled() == working,
                 "the equation boxes are enabled exactly while a card is in progress");
    // Fields 2..12 must be enabled exactly while working. Only the first mismatch is reported, so
    // one broken state gives one violation instead of eleven.
    for (int number = 2; number <= 12; ++number) {
        if (w->field(number)->isEnabled() != working) {
            rules.fail(QStringLiteral("%1: field %2 is %3 in state %4")
                           .arg(slot)
                           .arg(number)
                           .arg(working ? "disabled" : "enabled")
                           .arg(QLatin1String(cardStateName(s))));
            break;
        }
    }
    rules.expect(w->field(13)->isEnabled() && txtZadacha->isEnabled(), "the scratch line and the problem box are never disabled");
    bool keysRight = cmdRezult->isEnabled() == working && backspace->isEnabled() == working && tab->isEnabled() == working;
    // All 18 keys and the three other buttons fold into one flag, giving a single message.
    for (QAbstractButton *key : keys)
        keysRight = keysRight && key->isEnabled() == working;
    rules.expect(keysRight, "the keypad, \"C\", \"tab\" and \"Проверка\" respond exactly while a card is in progress");
    rules.expect(Timer1->isActive() == working, "the work clock runs exactly while a card is in progress");

    // The fields and their bounds.
    const int field = w->activeField();
    // Before a card only 0 or 13 is allowed, because the scratch line stays enabled and a click
    // can make it active.
    if (s == CState::NoCard)
        rules.expect(field == 0 || field == 13, "activeField is 0 before a card, or 13 after a click on the scratch line");
    else
        rules.expect(field >= 2 && field <= 13, "activeField is 2..13 once a card is loaded");
    for (int number = 2; number <= 13; ++number) {
        const QString text = w->field(number)->text();
        // Field 12 holds at most 5 characters, field 13 (the scratch line) is unbounded (-1 skips
        // the test), and the rest hold at most 17.
        const int limit = number == 12 ? 5 : number == 13 ? -1 : 17;
        if (limit >= 0 && text.size() > limit)
            rules.fail(QStringLiteral("%1: field %2 holds %3 characters").arg(slot).arg(number).arg(text.size()));
        // Field 5 is left out of the keypad-character rule because it takes typed and pasted text.
        // Any other field holding a character the keypad lacks was written some other way.
        if (number != 5) {
            for (QChar ch : text) {
                if (!kKeypadCharacters.contains(ch)) {
                    rules.fail(QStringLiteral("%1: field %2 holds «%3», which the keypad cannot write")
                                   .arg(slot)
                                   .arg(number)
                                   .arg(text.left(40)));
                    break;
                }
            }
        }
        // Field 13 is exempt: a pupil may write on the scratch line before any card.
        if (s == CState::NoCard && number <= 12)
            rules.expect(text.isEmpty(), "the fields are empty before a card is loaded");
    }
    rules.expect(equations[0]->text().size() <= 17 && equations[1]->text().size() <= 17, "an equation holds at most 17 characters");
    for (int number = 2; number <= 13; ++number) {
        // Every numbered field except 5 must refuse the physical keyboard.
        if (number != 5 && !gui::isKeyboardLocked(w->field(number)))
            rules.fail(QStringLiteral("%1: field %2 takes the physical keyboard").arg(slot).arg(number));
    }
    rules.expect(!gui::isKeyboardLocked(w->field(5)), "txtOtvet1 takes the physical keyboard");

    // The labels of each state.
    const QString score = lblball->text();
    // Indexed by the number of wrong answers: 0 wrong gives "100%" and 3 wrong gives "0%".
    const QStringList scores{"100%", "65%", "35%", "0%"};
    switch (s) {
    case CState::NoCard:
        rules.expect(w->elapsedSeconds() == 0, "the clock stands at 0 before a card");
        // The form's one space before the first check; uic writes it as an empty text.
        rules.expect(score == QLatin1String(" ") || score.isEmpty(), "lblball is blank before the first card");
        rules.expect(lblTime2->text() == QLatin1String(" ") || lblTime2->text().isEmpty(), "lblTime2 is blank before the first card");
        rules.expectText(lblTime->text(), QString(), "lblTime");
        rules.expect(equations[0]->text().isEmpty(), "no equation before a card");
        for (QWidget *label : solution)
            rules.expect(!label->isVisibleTo(w), "no solution label shows before a card");
        break;
    case CState::InProgress:
        rules.expectText(score, QString(), "lblball");
        rules.expectText(lblTime2->text(), QString(), "lblTime2");
        // The time label stays blank until the first second has passed, then shows the clock of
        // the elapsed seconds.
        rules.expectText(lblTime->text(), w->elapsedSeconds() == 0 ? QString() : clockOf(w->elapsedSeconds()), "lblTime");
        for (QWidget *label : solution) {
            if (label->isVisibleTo(w)) {
                rules.fail(QStringLiteral("%1: %2 shows while the card is in progress").arg(slot, label->objectName()));
                break;
            }
        }
        break;
    case CState::Reviewed: {
        rules.expectText(lblTime->text(), QString(), "lblTime");
        rules.expectText(lblTime2->text(), QStringLiteral("выполнено за ") + clockOf(w->elapsedSeconds()), "lblTime2");
        for (QWidget *label : solution) {
            if (!label->isVisibleTo(w)) {
                rules.fail(QStringLiteral("%1: %2 is hidden after the check").arg(slot, label->objectName()));
                break;
            }
        }
        // The score follows from the three answers, which stay in the disabled fields.
        const QString cardText = lbl7->text();
        // The card number is whatever follows the last space of lbl7, so "карточка № 42" gives 42.
        // A bad parse yields 0, which the range check below catches.
        const int card = cardText.mid(cardText.lastIndexOf(QLatin1Char(' ')) + 1).toInt();
        rules.expect(card >= cards::firstCard && card <= cards::lastCard, "lbl7 names a card from 1 to 100");
        if (card >= cards::firstCard && card <= cards::lastCard) {
            const cards::TaskCard &task = cards::cardBank(card);
            const bool right1 = w->field(5)->text() == task.answer1;
            const bool right2 = w->field(10)->text() == task.answer2;
            const bool right3 = w->field(12)->text() == task.problemAnswer;
            // For example, two right answers make 3 - 2 = 1, which selects "65%".
            rules.expectText(score, scores[3 - (int(right1) + int(right2) + int(right3))], "lblball");
            const bool rights[] = {right1, right2, right3};
            for (int i = 0; i < 3; ++i)
                rules.expectText(verdicts[i]->text(), rights[i] ? QStringLiteral("правильно") : QStringLiteral("неправильно"),
                                 "a verdict label");
            // The colour of each expected line shows whether the pupil's field matched it: pure
            // green when equal, pure red otherwise.
            for (int number = 2; number <= 11; ++number) {
                const QColor colour = expected[number]->palette().color(QPalette::WindowText);
                const bool same = w->field(number)->text() == expected[number]->text();
                if (colour != (same ? QColor(0, 255, 0) : QColor(255, 0, 0)))
                    rules.fail(QStringLiteral("%1: the expected line of field %2 is coloured %3").arg(slot).arg(number).arg(colour.name()));
            }
        }
        break;
    }
    }
    if (s != CState::NoCard) {
        const QString cardText = lbl7->text();
        // Parses the number a second time by the fixed prefix length, so the prefix itself is also
        // verified.
        const int card = cardText.mid(QStringLiteral("карточка № ").size()).toInt();
        rules.expect(cardText.startsWith(QStringLiteral("карточка № ")) && card >= 1 && card <= 100,
                     "lbl7 reads «карточка № N» with N from 1 to 100");
    }

    // What the event may have done.
    if (!targeted)
        return;
    const auto &b = before;
    const bool moved = b.state != s;
    // The only allowed moves are into InProgress from either other state (loading a card) and from
    // InProgress to Reviewed. For example, Reviewed → NoCard is reported.
    if (moved && !((b.state != CState::InProgress && s == CState::InProgress) || (b.state == CState::InProgress && s == CState::Reviewed)))
        rules.fail(QStringLiteral("%1: moved from state %2 to %3")
                       .arg(slot)
                       .arg(QLatin1String(cardStateName(b.state)), QLatin1String(cardStateName(s))));
    // Loading a card must reset everything: the clock at 0, field 2 active and fields 2..13 empty,
    // including the scratch line.
    if (b.state != CState::InProgress && s == CState::InProgress) {
        rules.expect(w->elapsedSeconds() == 0 && field == 2, "loading a card starts the clock at 0 in field 2");
        for (int number = 2; number <= 13; ++number)
            rules.expect(w->field(number)->text().isEmpty(), "loading a card empties every field");
    } else {
        // Otherwise the clock may stay or gain exactly one second, since a tick counts as one
        // event.
        rules.expect(w->elapsedSeconds() == b.elapsed || w->elapsedSeconds() == b.elapsed + 1, "the clock only counts up by seconds");
    }
}

void CardTable::checkFresh()
{
    const cards::CardWindow *c = cardWindow();
    // A new card window starts in the NoCard state with active field 0 and the clock at 0.
    rules.expect(c->state() == CState::NoCard && c->activeField() == 0 && c->elapsedSeconds() == 0,
                 "a new card window has no card, no active field and the clock at 0");
    rules.expect(cboKart->count() == 100 && cboKart->currentIndex() == -1 && cboKart->itemText(0) == QLatin1String(" 1"),
                 "a new card window offers \" 1\" … \" 100\" with none chosen");
}

// The click position is unused; only the target and whether it was disabled matter here.
void CardTable::checkClick(QWidget *target, QPoint, bool disabled)
{
    cards::CardWindow *c = cardWindow();
    // A click on an enabled numbered field makes it the active field.
    for (int number = 2; number <= 13; ++number) {
        if (target == c->field(number) && !disabled)
            rules.expect(c->activeField() == number, "a click on a field makes it the active field");
    }
    // The keypad writes at the end of the active field, whatever the caret.
    const auto &b = before;
    // Judged against the state before the click. Without a card in progress or an active field,
    // the keypad must have done nothing.
    if (b.state == CState::InProgress && !disabled && c->field(b.activeField)) {
        QLineEdit *field = c->field(b.activeField);
        // The same bounds as in check(). For example, with field 12 holding "12345", pressing '6'
        // must leave "12345", because "123456".left(5) drops the extra character.
        const int limit = b.activeField == 12 ? 5 : b.activeField == 13 ? INT_MAX : 17;
        for (int i = 0; i < 18; ++i) {
            if (target == keys[i]) {
                rules.expectText(field->text(), (b.activeText + kKeypadCharacters[i]).left(limit), "the active field");
                rules.expect(window->focusWidget() == field && field->cursorPosition() == field->text().size(),
                             "a key leaves the caret at the end of the active field, which has the focus");
            }
        }
        if (target == backspace)
            rules.expectText(field->text(), b.activeText.isEmpty() ? b.activeText : b.activeText.chopped(1), "the active field");
        if (target == tab)
            rules.expect(c->activeField() == (b.activeField == 13 ? 2 : b.activeField + 1), "\"tab\" moves to the next field");
    }
}

// Every numbered field but the answer box, which takes typing.
QList<QLineEdit *> CardTable::lockedFields() const
{
    QList<QLineEdit *> locked;
    for (int number = 2; number <= 13; ++number) {
        if (number != 5)
            locked.append(cardWindow()->field(number));
    }
    return locked;
}

// A line of the card written right.
Work CardTable::work(int aim)
{
    cards::CardWindow *c = cardWindow();
    Work work;
    const int aims[] = {5, 10, 12, c->activeField()};
    const int field = aims[aim];
    // Pressing the field first makes it active, so the keypad presses that follow land in it.
    if (field != c->activeField() && c->field(field))
        work.presses.append({c->field(field)}); // a click makes it the active field
    QString answer;
    // Fields 2..11 copy their expected label. Field 12 takes the problem's answer from the card
    // bank. Any other field, such as 13, gets an empty answer, and the plan presses nothing beyond
    // the click.
    if (field >= 2 && field <= 11) {
        answer = expected[field]->text();
    } else if (field == 12) {
        const QString cardText = lbl7->text();
        answer = cards::cardBank(cardText.mid(cardText.lastIndexOf(QLatin1Char(' ')) + 1).toInt()).problemAnswer;
    }
    work.plan = QStringLiteral("write «%1» in field %2").arg(answer).arg(field);
    // One backspace per existing character empties the field before writing; this is skipped when
    // there is nothing to write.
    for (int i = 0; !answer.isEmpty() && i < c->field(field)->text().size(); ++i)
        work.presses.append({backspace});
    for (QChar ch : std::as_const(answer)) {
        // Characters the keypad cannot write are skipped, so only keypad presses are planned.
        const qsizetype key = kKeypadCharacters.indexOf(ch);
        if (key >= 0)
            work.presses.append({keys[key]});
    }
    return work;
}

} // namespace

// The facts the monkey needs to open this window from the menu, recognise it by object name, match
// its close question by title and build its table.
WindowFacts cardWindowFacts()
{
    return {.kind = shell::WindowKind::Cards,
            .menuItem = QStringLiteral("mnuKartochki"),
            .objectName = QStringLiteral("frmKartochka"),
            .closeTitle = QStringLiteral("Математика 3 класс. Карточки"),
            .table = makeTable<CardTable>};
}

} // namespace monkey
