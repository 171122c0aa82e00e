// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trainer/trainerwindow.h"

#include "common/colors.h"
#include "common/text.h"
#include "trainer/framestyle.h"
#include "trainer/grade.h"
#include "ui/lockedfield.h"
#include "ui/messages.h"
#include "ui/window.h"
#include "ui_trainerwindow.h"

#include <QButtonGroup>
#include <QDate>
#include <QGroupBox>
#include <QTime>
#include <QTimer>

namespace trainer {
namespace {

// Runs one exercise as a state machine over the form built by setupUi. The constructor wires the
// form's keys, commands and check boxes to private slots, gives every group box the
// caption-on-line style, creates the clock and countdown timers, and enters Settings. start()
// checks the chosen operations and optionally arms the countdown. askQuestion() takes a question
// from the generator and shows it, the keypad slots edit m_entry, and judgeAnswer() scores the
// answer and picks Ready or LimitReached. showGrade() then grades, and startAgain() returns to
// Settings. Only applyState() enables controls, and it reads m_askedCount and m_questionPending,
// so callers set those before calling it.
const QString kNoOperationTitle = QStringLiteral("тренажер");
const QString kNoOperationText = QStringLiteral("выберите хотя бы одно арифметическое действие");
const QString kTitle = QStringLiteral("Тренажер");
const QString kQuestionsOverText = QStringLiteral("вопросы закончились, нажмите кнопку 'Оценить работу'");
const QString kTimeOverText = QStringLiteral("время закончилось, нажмите кнопку 'Оценить работу'");

// These are indexes into List1 and List2. start() and showGrade() read the lists' texts as
// integers.
constexpr int kDefaultQuestionsIndex = 1; // "10"
constexpr int kDefaultMinutesIndex = 1;   // "5"

// The date and the time of day are written the Russian way whatever the system's locale, so
// that no Latin month name or AM/PM ever shows: 13.12.2026 and 14:05:09.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

} // namespace

TrainerWindow::TrainerWindow(UniformSource uniform, QWidget *parent)
    : QMainWindow(parent)
    , m_form(std::make_unique<Ui::TrainerWindow>())
    , m_generator(std::move(uniform))
{
    m_form->setupUi(this);
    Ui::TrainerWindow &ui = *m_form;

    m_digitKeys = new QButtonGroup(this);
    QPushButton *digits[] = {ui.calk1_0, ui.calk1_1, ui.calk1_2, ui.calk1_3, ui.calk1_4,
                             ui.calk1_5, ui.calk1_6, ui.calk1_7, ui.calk1_8, ui.calk1_9};
    // Each key's id is its digit, so idClicked hands pressDigit the digit that was pressed.
    for (int digit = 0; digit < 10; ++digit)
        m_digitKeys->addButton(digits[digit], digit);
    connect(m_digitKeys, &QButtonGroup::idClicked, this, &TrainerWindow::pressDigit);
    connect(ui.calk2, &QPushButton::clicked, this, &TrainerWindow::pressPoint);
    connect(ui.calk4, &QPushButton::clicked, this, &TrainerWindow::pressClear);
    connect(ui.calc5, &QPushButton::clicked, this, &TrainerWindow::pressMinus);
    connect(ui.Command2, &QPushButton::clicked, this, &TrainerWindow::judgeAnswer);
    connect(ui.Command1, &QPushButton::clicked, this, &TrainerWindow::askQuestion);
    connect(ui.Command3, &QPushButton::clicked, this, &TrainerWindow::showGrade);
    connect(ui.Command4, &QPushButton::clicked, this, &TrainerWindow::startAgain);
    connect(ui.Command5, &QPushButton::clicked, this, &TrainerWindow::start);
    connect(ui.Check4, &QCheckBox::toggled, ui.Frame4, &QWidget::setEnabled);
    connect(ui.Check2, &QCheckBox::toggled, ui.Label3, &QWidget::setVisible);
    connect(ui.Check3, &QCheckBox::toggled, ui.Label6, &QWidget::setVisible);
    connect(ui.mnuExit, &QAction::triggered, this, &QWidget::close);

    gui::lockKeyboard(ui.resTb);

    // QWidget::setStyle does not take ownership, so the window becomes the parent of the one
    // shared style and deletes it with itself.
    auto *frameStyle = new CaptionOnLineStyle;
    frameStyle->setParent(this);
    for (QGroupBox *frame : findChildren<QGroupBox *>())
        frame->setStyle(frameStyle);

    // "осталось времени (сек.)" wraps; keep its lines clear of the countdown that stands over the
    // label's right edge, and likewise "осталось вопросов" beside the questions left.
    ui.Label12->setContentsMargins(0, 0, ui.Label12->geometry().right() - ui.Label14->x() + 2, 0);
    ui.Label10->setContentsMargins(0, 0, ui.Label10->geometry().right() - ui.Label13->x() + 2, 0);

    m_timer1 = new QTimer(this);
    m_timer2 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &TrainerWindow::clockTick);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(1000);
    connect(m_timer2, &QTimer::timeout, this, &TrainerWindow::countdownTick);

    gui::installCloseQuestion(this, kTitle);
    gui::setupTopLevel(this, {.minimizeButton = true, .clientPosition = QPoint(132, 101)});

    // Loading: the settings with their defaults, no exercise.
    resetCountersAndLists();
    applyState(State::Settings);
    m_timer1->start();
}

TrainerWindow::~TrainerWindow() = default;

// Which controls respond in each state. Two things beyond the state itself: "Оценить работу"
// waits in Ready for the first judged answer, and a question pending when the time ran out can
// still be answered.
void TrainerWindow::applyState(State state)
{
    m_state = state;
    Ui::TrainerWindow &ui = *m_form;

    const bool settings = state == State::Settings;
    ui.Frame3->setEnabled(settings);
    ui.Command5->setEnabled(settings);

    ui.Command1->setEnabled(state == State::Ready);

    // The terminal stays usable after a limit only while a question is still unanswered. This lets
    // a question pending when the time ran out be answered.
    const bool terminal = state == State::QuestionPending || (state == State::LimitReached && m_questionPending);
    ui.Frame2->setEnabled(terminal);
    ui.Command2->setEnabled(terminal);

    // A grade is offered in Ready once a question has been asked, in LimitReached once nothing is
    // pending, and again when a grade is already shown.
    const bool gradeOffered = (state == State::Ready && m_askedCount > 0)
        || (state == State::LimitReached && !m_questionPending) || state == State::Graded;
    ui.Command3->setEnabled(gradeOffered);

    // "Начать заново" is hidden rather than disabled outside Graded.
    ui.Command4->setVisible(state == State::Graded);
}

bool TrainerWindow::timed() const
{
    return m_form->Check4->isChecked();
}

OperationSet TrainerWindow::checkedOperations() const
{
    const Ui::TrainerWindow &ui = *m_form;
    // The values are listed in Operation's order, because the generator indexes this set by the
    // operation code it draws.
    return {ui.clo->isChecked(), ui.wih->isChecked(), ui.umn->isChecked(), ui.del->isChecked()};
}

NumberSize TrainerWindow::numberSize() const
{
    // Three digits win over two when both are checked. With neither checked, the size is one
    // digit.
    if (m_form->h3->isChecked())
        return NumberSize::ThreeDigit;
    if (m_form->h2->isChecked())
        return NumberSize::TwoDigit;
    return NumberSize::OneDigit;
}

void TrainerWindow::clockTick()
{
    m_form->Label3->setText(QDate::currentDate().toString(kDateFormat));
    m_form->Label6->setText(QTime::currentTime().toString(kTimeFormat));
}

void TrainerWindow::start()
{
    const OperationSet operations = checkedOperations();
    // With no operation checked the generator could never accept a question, so the window stays
    // in Settings and shows a message.
    if (std::none_of(operations.begin(), operations.end(), [](bool checked) { return checked; })) {
        gui::showMessage(this, kNoOperationTitle, kNoOperationText);
        return;
    }

    Ui::TrainerWindow &ui = *m_form;
    if (timed()) {
        // List texts are read as integers and minutes become seconds. For example, "5" gives 300.
        // qint16 holds at most 32767 seconds.
        m_questionsLeft = ui.List1->currentText().toInt();
        m_secondsLeft = qint16(ui.List2->currentText().toInt() * 60);
        ui.Label13->setText(common::plainForm(m_questionsLeft));
        ui.Label14->setText(common::plainForm(m_secondsLeft));
        for (QWidget *label : {ui.Label10, ui.Label12, ui.Label13, ui.Label14})
            label->show();
        // Only a timed exercise starts Timer2. An untimed one leaves m_questionsLeft and
        // m_secondsLeft untouched and never reaches LimitReached.
        m_timer2->start();
    }
    applyState(State::Ready);
}

void TrainerWindow::askQuestion()
{
    Ui::TrainerWindow &ui = *m_form;
    ui.prav->hide();
    ui.neprav->hide();
    if (timed()) {
        // The count drops as each question is asked. The last question therefore brings it to 0,
        // and judgeAnswer then sees questionsOver.
        --m_questionsLeft;
        ui.Label13->setText(common::plainForm(m_questionsLeft));
    }
    ui.Label7->clear();
    ui.Label8->clear();
    for (QWidget *picture : {ui.Image1_0, ui.Image1_1, ui.Image1_2, ui.Image1_3})
        picture->hide();
    ui.otwetTb->clear();

    ++m_askedCount; // swTb shows it once the answer is judged
    ui.Frame1->setTitle(QStringLiteral("вопрос ") + common::spacedForm(m_askedCount));

    m_entry.clear();
    showEntry();

    m_question = m_generator.next(checkedOperations(), numberSize());
    ui.sl1Lb->setText(common::spacedForm(m_question.leftNumber()));
    ui.Label2->setText(m_question.sign());
    ui.sl2Lb->setText(common::spacedForm(m_question.rightNumber()));

    // m_questionPending stays true until judgeAnswer. That is what keeps the terminal usable if
    // countdownTick moves the state to LimitReached meanwhile.
    m_questionPending = true;
    applyState(State::QuestionPending);
    ui.resTb->setFocus();
}

void TrainerWindow::pressDigit(int digit)
{
    m_entry.pressDigit(digit);
    showEntry();
}

void TrainerWindow::pressPoint()
{
    m_entry.pressPoint();
    showEntry();
}

void TrainerWindow::pressClear()
{
    m_entry.pressClear();
    showEntry();
}

void TrainerWindow::pressMinus()
{
    m_entry.pressMinus();
    showEntry();
}

// The entry field shrinks its font when the entry is wider than the box, so all of it shows.
void TrainerWindow::showEntry()
{
    m_form->resTb->setText(m_entry.text());
}

void TrainerWindow::judgeAnswer()
{
    Ui::TrainerWindow &ui = *m_form;
    // The flag is cleared before applyState, so a LimitReached chosen below offers the grade
    // instead of the terminal.
    m_questionPending = false;

    const bool right = m_entry.matches(m_question.expectedAnswer());
    if (right)
        ++m_rightAnswers;
    ui.otwetTb->setText(right ? QStringLiteral("Правильно!") : QStringLiteral("Неправильно!"));
    QPalette verdict = ui.otwetTb->palette();
    verdict.setColor(QPalette::Text, QColor(right ? common::colors::verdictGreen : common::colors::red));
    ui.otwetTb->setPalette(verdict);
    ui.prav->setVisible(right);
    ui.neprav->setVisible(!right);

    ui.swTb->setText(common::plainForm(m_askedCount));
    ui.soTb->setText(common::plainForm(m_rightAnswers));
    m_entry.clear();
    showEntry();
    ui.sl1Lb->clear();
    ui.sl2Lb->clear(); // the sign stays until the next question

    // The time is checked here too, because the countdown may have reached 0 while this question
    // was pending. LimitReached is then applied again, now with nothing pending.
    const bool timeOver = timed() && m_secondsLeft <= 0;
    const bool questionsOver = timed() && m_questionsLeft <= 0;
    applyState(timeOver || questionsOver ? State::LimitReached : State::Ready);
    // The focus moves to "Задать вопрос" only when it is enabled, that is in Ready.
    if (ui.Command1->isEnabled())
        ui.Command1->setFocus();
    // Only the questions message is shown here. countdownTick already showed the time message when
    // the time ran out.
    if (questionsOver)
        gui::showMessage(this, kTitle, kQuestionsOverText);
}

void TrainerWindow::countdownTick()
{
    // This ignores ticks once the countdown is stopped or has reached 0, so the value never goes
    // below 0.
    if (!m_timer2->isActive() || m_secondsLeft <= 0)
        return;
    --m_secondsLeft;
    m_form->Label14->setText(common::plainForm(m_secondsLeft));
    if (m_secondsLeft > 0)
        return;

    // The time is over: no more questions; a pending one may still be answered.
    m_timer2->stop();
    // LimitReached blocks new questions. A pending question keeps the terminal enabled through
    // applyState.
    applyState(State::LimitReached);
    gui::showMessage(this, kTitle, kTimeOverText);
}

void TrainerWindow::showGrade()
{
    Ui::TrainerWindow &ui = *m_form;
    // The countdown is stopped so the time left is frozen once a grade is given.
    m_timer2->stop();

    // In a timed exercise the questions never asked count as wrong.
    const int total = timed() ? ui.List1->currentText().toInt() : m_askedCount;
    const Grade grade = gradeFor(m_rightAnswers, total);
    QWidget *pictures[] = {ui.Image1_0, ui.Image1_1, ui.Image1_2, ui.Image1_3};
    for (int i = 0; i < 4; ++i)
        pictures[i]->setVisible(i == grade.pictureIndex());
    ui.Label7->setText(grade.phrase);
    ui.Label8->setText(grade.percentText);
    applyState(State::Graded);
}

void TrainerWindow::startAgain()
{
    Ui::TrainerWindow &ui = *m_form;
    m_timer2->stop();
    ui.Frame1->setTitle(QStringLiteral("вопрос"));
    // This also puts the lists back to their defaults.
    resetCountersAndLists();
    for (QWidget *label : {ui.Label10, ui.Label12, ui.Label13, ui.Label14})
        label->hide();
    // The verdict, the sign, the grade and its picture stay until the next question.
    m_questionPending = false;
    applyState(State::Settings);
}

void TrainerWindow::resetCountersAndLists()
{
    Ui::TrainerWindow &ui = *m_form;
    m_askedCount = 0;
    m_rightAnswers = 0;
    ui.swTb->setText(common::plainForm(0));
    ui.soTb->setText(common::plainForm(0));
    ui.List1->setCurrentIndex(kDefaultQuestionsIndex);
    ui.List2->setCurrentIndex(kDefaultMinutesIndex);
}

} // namespace trainer
