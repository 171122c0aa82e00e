// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cards/cardwindow.h"

#include "cards/cardcheck.h"
#include "cards/keypad.h"
#include "cards/taskcard.h"
#include "common/colors.h"
#include "common/text.h"
#include "ui/fingerscroll.h"
#include "ui/fittext.h"
#include "ui/lockedfield.h"
#include "ui/messages.h"
#include "ui/window.h"
#include "ui_cardwindow.h"

#include <QButtonGroup>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace cards {

CardWindow::CardWindow(QWidget *parent)
    : QWidget(parent)
    , m_form(std::make_unique<Ui::CardWindow>())
{
    Ui::CardWindow &f = *m_form;
    f.setupUi(this);

    // Slots 0 and 1 stay null so that a field's number is also its index: m_fields[2] is the first
    // line of equation 1 and m_fields[13] is the scratch line, as in keypad's numbering.
    m_fields = {nullptr, nullptr, f.txtRechenie11, f.txtRechenie12, f.txtRechenie13, f.txtOtvet1, f.txtProverka1,
                f.txtRechenie21, f.txtRechenie22, f.txtRechenie23, f.txtOtvet2, f.txtProverka2, f.txtOtvet3,
                f.txtChernovik};
    // The expected-line labels use the same numbering, 2..11, so checkCard can compare m_fields[n]
    // with m_expected[n]. The problem's answer field 12 and the scratch line have no label here.
    m_expected = {nullptr, nullptr, f.lblRechenie11, f.lblRechenie12, f.lblRechenie13, f.lblOtvet1, f.lblProverka1,
                  f.lblRechenie21, f.lblRechenie22, f.lblRechenie23, f.lblOtvet2, f.lblProverka2};

    // Only the answer line of equation 1 takes the physical keyboard; the program writes
    // everything else, and the caret it places stays visible.
    for (int number = keypad::firstField; number <= keypad::lastField; ++number) {
        QLineEdit *edit = m_fields[std::size_t(number)];
        if (edit != f.txtOtvet1)
            gui::lockKeyboard(edit);
        // Every numbered field, the keyboard one included, reports its presses to eventFilter.
        // That is how a tap chooses the field the keypad writes into.
        edit->installEventFilter(this);
    }
    // The boxes the pupil only reads have the button face's grey.
    for (QWidget *box : {static_cast<QWidget *>(f.txtUravnenie1), static_cast<QWidget *>(f.txtUravnenie2),
                         static_cast<QWidget *>(f.txtZadacha)}) {
        QPalette p = box->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(group, QPalette::Base, p.color(group, QPalette::Button));
        box->setPalette(p);
    }

    // After the check the pupil reads the own lines in the disabled fields beside the right
    // solution, so a disabled field writes in the window-text colour, not the faint grey.
    std::vector<QWidget *> readable{f.txtUravnenie1, f.txtUravnenie2};
    // This covers fields 2..12 only. The scratch line is enabled in every state by applyState, so
    // a disabled colour would never show on it.
    for (int number = keypad::firstField; number < keypad::scratchField; ++number)
        readable.push_back(m_fields[std::size_t(number)]);
    for (QWidget *box : readable) {
        QPalette p = box->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::WindowText));
        box->setPalette(p);
    }

    // Long problems and the solution appended after the check do not fit the box: on a
    // whiteboard a finger drags them up.
    gui::enableFingerScrolling(f.txtZadacha);

    m_keys = new QButtonGroup(this);
    m_keys->setObjectName(QStringLiteral("cmdDig"));
    const std::array<QAbstractButton *, keypad::characterKeyCount> keys{
        f.cmdDig_0, f.cmdDig_1, f.cmdDig_2, f.cmdDig_3, f.cmdDig_4, f.cmdDig_5, f.cmdDig_6, f.cmdDig_7, f.cmdDig_8,
        f.cmdDig_9, f.cmdDig_10, f.cmdDig_11, f.cmdDig_12, f.cmdDig_13, f.cmdDig_14, f.cmdDig_15, f.cmdDig_16,
        f.cmdDig_17};
    // Each key's id is its index, 0..17, which is the same index keypad::keyCharacter turns into a
    // character. So idClicked hands typeKey exactly what it needs.
    for (int i = 0; i < keypad::characterKeyCount; ++i)
        m_keys->addButton(keys[std::size_t(i)], i);
    connect(m_keys, &QButtonGroup::idClicked, this, &CardWindow::typeKey);
    connect(f.cmdDigbackspace, &QAbstractButton::clicked, this, &CardWindow::removeLastCharacter);
    connect(f.cmdDigtab, &QAbstractButton::clicked, this, &CardWindow::moveToNextField);
    connect(f.cmdChance, &QAbstractButton::clicked, this, &CardWindow::loadCard);
    connect(f.cmdRezult, &QAbstractButton::clicked, this, &CardWindow::checkCard);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // The timer fires once a second. tick counts the seconds itself rather than reading a clock,
    // so the count grows only while the timer runs.
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &CardWindow::tick);

    // The items read " 1" to " 100". loadCard reads the number back from this text, skipping the
    // leading blank.
    for (int number = firstCard; number <= lastCard; ++number)
        f.cboKart->addItem(common::spacedForm(number));
    // At first no card is chosen, so the current text is empty. loadCard then reads 0, which the
    // clamp turns into card 1.
    f.cboKart->setCurrentIndex(-1);
    // The form compiler drops a caption that is only blanks; these two start as one space.
    f.lblTime2->setText(QStringLiteral(" "));
    f.lblball->setText(QStringLiteral(" "));
    // Sets up the NoCard controls and leaves the clock stopped.
    applyState(State::NoCard);

    gui::installCloseQuestion(this, QStringLiteral("Математика 3 класс. Карточки"));
    gui::setupTopLevel(this, {.minimizeButton = true});
}

CardWindow::~CardWindow() = default;

bool CardWindow::clockRunning() const
{
    return m_timer->isActive();
}

QLineEdit *CardWindow::field(int number) const
{
    return keypad::isField(number) ? m_fields[std::size_t(number)] : nullptr;
}

gui::FitLabel *CardWindow::expectedLabel(int number) const
{
    return number >= 2 && number <= 11 ? m_expected[std::size_t(number)] : nullptr;
}

// The one place that says which controls respond in which state.
void CardWindow::applyState(State state)
{
    m_state = state;
    Ui::CardWindow &f = *m_form;
    const bool choosing = state != State::InProgress;
    const bool working = state == State::InProgress;

    f.cboKart->setVisible(choosing);
    f.cmdChance->setVisible(choosing);
    f.lblTop->setVisible(state == State::NoCard);

    f.txtUravnenie1->setEnabled(working);
    f.txtUravnenie2->setEnabled(working);
    for (int number = keypad::firstField; number < keypad::scratchField; ++number)
        m_fields[std::size_t(number)]->setEnabled(working);
    // The scratch line and the problem text respond in every state, so the pupil may jot and
    // scroll before a card, while working and during review.
    f.txtChernovik->setEnabled(true);
    f.txtZadacha->setEnabled(true);

    for (QAbstractButton *key : m_keys->buttons())
        key->setEnabled(working);
    f.cmdDigbackspace->setEnabled(working);
    f.cmdDigtab->setEnabled(working);
    f.cmdRezult->setEnabled(working);

    // The clock starts only on entry to InProgress and stops on any other state, so
    // m_elapsedSeconds freezes at the moment of the check. loadCard zeroes the count before
    // starting it.
    if (working)
        m_timer->start();
    else
        m_timer->stop();
}

void CardWindow::tick()
{
    ++m_elapsedSeconds;
    // For example, after 125 ticks the label reads " 2 мин. 5 сек.".
    m_form->lblTime->setText(common::clockText(m_elapsedSeconds));
}

void CardWindow::loadCard()
{
    Ui::CardWindow &f = *m_form;
    m_elapsedSeconds = 0;
    f.lblTime2->clear();
    f.lblOtvet3->setText(QStringLiteral("правильный ответ"));
    // The caption is reset before the card number is appended below, so loading card after card
    // never strings several numbers together.
    f.lbl7->setText(QStringLiteral("карточка №"));
    f.lbl7->show();
    f.lblball->clear();
    f.txtUravnenie1->clear();
    f.txtUravnenie2->clear();
    for (int number = keypad::firstField; number <= keypad::lastField; ++number)
        m_fields[std::size_t(number)]->clear();
    // Hides every expected line, verdict and answer line left from a previous review; checkCard
    // shows them again.
    for (QWidget *label : std::initializer_list<QWidget *>{
             f.lblUravnenie1, f.lblRechenie11, f.lblRechenie12, f.lblRechenie13, f.lblOtvet1, f.lblProverka1,
             f.lblUravnenie2, f.lblRechenie21, f.lblRechenie22, f.lblRechenie23, f.lblOtvet2, f.lblProverka2,
             f.lblOtvet3, f.lblOtvetur1, f.lblOtvetUr2, f.lblPravOtvet1, f.lblPravOtvet2, f.lblPravOtvet3})
        label->hide();
    // The fields are enabled here, before the focus is set below, because a disabled widget takes
    // no focus.
    applyState(State::InProgress);

    // The item text " 37" reads as 37.0 and rounds to 37. A text without a digit reads as 0, which
    // the clamp turns into card 1, and anything above 100 becomes card 100.
    const qint64 read = common::roundHalfEven(common::readNumber(f.cboKart->currentText()));
    const int cardNumber = int(std::clamp<qint64>(read, firstCard, lastCard));
    f.lbl7->setText(f.lbl7->text() + common::spacedForm(cardNumber));

    // The keypad starts on field 2, the first solution line of equation 1, whatever field was
    // active before.
    m_activeField = keypad::firstField;
    f.txtRechenie11->setFocus();

    const TaskCard &card = cardBank(cardNumber);
    // The answers and texts are copied into members so checkCard can judge and reveal them without
    // going back to the bank.
    m_loadedAnswer1 = card.answer1;
    m_loadedAnswer2 = card.answer2;
    m_loadedProblemText = card.problemText;
    m_loadedSolutionText = card.solutionText;
    m_loadedProblemAnswer = card.problemAnswer;

    f.txtUravnenie1->setText(card.equation1);
    f.txtUravnenie2->setText(card.equation2);
    // Laid out by field number like m_expected, with 0 and 1 unused, so the loop can pair the two
    // index for index.
    const std::array<const QString *, 12> expected{nullptr,       nullptr,       &card.step11, &card.step12,
                                                   &card.step13,  &card.answer1, &card.check1, &card.step21,
                                                   &card.step22,  &card.step23,  &card.answer2, &card.check2};
    for (int number = 2; number <= 11; ++number)
        m_expected[std::size_t(number)]->setText(*expected[std::size_t(number)]);
    // Only the problem is shown for now; checkCard appends the solution.
    f.txtZadacha->setPlainText(m_loadedProblemText);
}

void CardWindow::showVerdict(QWidget *verdictLabel, bool right)
{
    auto *label = static_cast<QLabel *>(verdictLabel);
    label->setText(check::verdictText(right));
    QPalette p = label->palette();
    // The verdict label's background turns green or red. A QLabel paints its Window colour only
    // when autoFillBackground is set.
    p.setColor(QPalette::Window, QColor(right ? common::colors::green : common::colors::red));
    label->setPalette(p);
    label->setAutoFillBackground(true);
    label->show();
}

static void setTextColour(QWidget *label, QRgb colour)
{
    QPalette p = label->palette();
    // The colour is set in all three groups so it stays the same whether the label is active, in
    // an inactive window or disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::WindowText, QColor(colour));
    label->setPalette(p);
}

void CardWindow::checkCard()
{
    Ui::CardWindow &f = *m_form;
    // Counts right answers, 0 to 3: the two equations' answer lines and the problem's answer. This
    // total becomes the score.
    int rightCount = 0;
    const auto colourOf = [](bool right) { return right ? common::colors::green : common::colors::red; };

    // An equation counts by its answer line alone; the right answer line is shown under it.
    const auto judgeEquation = [&](QLineEdit *answer, const QString &loaded, QWidget *verdict, QLabel *answerLine) {
        const bool right = check::isRight(answer->text(), loaded);
        rightCount += right;
        showVerdict(verdict, right);
        answerLine->setText(QStringLiteral("Ответ: ") + loaded);
        setTextColour(answerLine, colourOf(right));
        answerLine->show();
    };
    judgeEquation(f.txtOtvet1, m_loadedAnswer1, f.lblPravOtvet1, f.lblOtvetur1);
    judgeEquation(f.txtOtvet2, m_loadedAnswer2, f.lblPravOtvet2, f.lblOtvetUr2);

    // The word problem is judged the same way but has no answer line of its own; the right number
    // goes into lblOtvet3 below.
    const bool right3 = check::isRight(f.txtOtvet3->text(), m_loadedProblemAnswer);
    rightCount += right3;
    showVerdict(f.lblPravOtvet3, right3);
    setTextColour(f.lblOtvet3, colourOf(right3));
    // lblOtvet3 still holds the caption loadCard gave it, and cmdRezult is disabled once the card
    // is reviewed, so the number is appended once per loaded card. For example, "32" reads back as
    // 32 and is appended as " 32".
    f.lblOtvet3->setText(f.lblOtvet3->text() + u' '
                         + common::spacedForm(common::roundHalfEven(common::readNumber(m_loadedProblemAnswer))));

    f.lblUravnenie1->show();
    f.lblUravnenie2->show();
    f.lblOtvet3->show();
    // The intermediate lines are only coloured. Each field 2..11 is compared with the expected
    // label beside it, but none of these comparisons adds to rightCount.
    for (int number = 2; number <= 11; ++number) {
        gui::FitLabel *label = m_expected[std::size_t(number)];
        label->show();
        setTextColour(label, colourOf(check::isRight(m_fields[std::size_t(number)]->text(), label->text())));
    }

    // solutionText begins with its own blank, so it follows the problem's last sentence directly.
    f.txtZadacha->setPlainText(m_loadedProblemText + m_loadedSolutionText);
    // Entering Reviewed stops the clock before the time is read below. It also disables the fields
    // and keys, so the pupil's lines can no longer change.
    applyState(State::Reviewed);
    f.lblball->setText(check::scoreText(rightCount));
    f.lblTime->clear();
    // The time this card took, read now: a check within the first second reads 0 minutes 0 seconds.
    f.lblTime2->setText(QStringLiteral("выполнено за ") + common::clockText(m_elapsedSeconds));
}

void CardWindow::putCaretAtEnd(int number)
{
    QLineEdit *edit = m_fields[std::size_t(number)];
    // Moves the caret to the end without selecting, so the next key appends instead of replacing a
    // selection.
    edit->end(false);
    edit->setFocus();
}

void CardWindow::typeKey(int index)
{
    // Before any card is loaded the active field is 0, and a key does nothing.
    if (!keypad::isField(m_activeField))
        return;
    QLineEdit *edit = m_fields[std::size_t(m_activeField)];
    // withKey cuts the text to the field's limit. With "12345" in field 12, whose limit is 5, a
    // further digit leaves the text as it was.
    edit->setText(keypad::withKey(edit->text(), keypad::keyCharacter(index), keypad::fieldLimit(m_activeField)));
    putCaretAtEnd(m_activeField);
}

void CardWindow::removeLastCharacter()
{
    if (!keypad::isField(m_activeField))
        return;
    QLineEdit *edit = m_fields[std::size_t(m_activeField)];
    if (edit->text().isEmpty())
        return; // the focus stays on "C"
    edit->setText(keypad::withoutLast(edit->text()));
    putCaretAtEnd(m_activeField);
}

void CardWindow::moveToNextField()
{
    m_activeField = keypad::nextField(m_activeField);
    putCaretAtEnd(m_activeField);
}

bool CardWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A disabled field takes no click, though its filters still see the press. A press on the spot
    // of another one a moment before (a tap on the button of a message box that stood over the
    // field, then on the field) arrives as a double click instead: it is a click all the same.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // Only enabled widgets count, so a tap on a disabled field during review or before a card
    // changes nothing. The active field chosen here is the one typeKey, removeLastCharacter and
    // moveToNextField work on.
    if (press && watched->isWidgetType() && static_cast<QWidget *>(watched)->isEnabled()) {
        for (int number = keypad::firstField; number <= keypad::lastField; ++number) {
            if (watched == m_fields[std::size_t(number)]) {
                m_activeField = number;
                break;
            }
        }
    }
    // The event is never swallowed: the field still receives the press and handles it as usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace cards
