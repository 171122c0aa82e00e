#include "testmode/testwindow.h"

#include "common/colors.h"
#include "common/text.h"
#include "testmode/testbank.h"
#include "ui/messages.h"
#include "ui/window.h"
#include "ui_testwindow.h"

#include <QButtonGroup>
#include <QTimer>

namespace testmode {

TestWindow::TestWindow(int variant, QWidget *parent)
    : QWidget(parent)
    , m_form(std::make_unique<Ui::TestWindow>())
    , m_variant(variant)
    , m_attempt(variantQuestions(variant))
    , m_options(new QButtonGroup(this))
    , m_timer(new QTimer(this))
{
    m_form->setupUi(this);
    setObjectName(QStringLiteral("frmTest%1").arg(variant));
    setWindowTitle(QStringLiteral("Математика 3 класс. Тесты. Вариант %1").arg(variant));

    m_options->addButton(m_form->Option1, 1);
    m_options->addButton(m_form->Option2, 2);
    m_options->addButton(m_form->Option3, 3);
    connect(m_options, &QButtonGroup::idClicked, this, &TestWindow::chooseAnswer);
    connect(m_form->Command1, &QPushButton::clicked, this, &TestWindow::goBack);
    connect(m_form->Command2, &QPushButton::clicked, this, &TestWindow::goForward);
    connect(m_form->Command3, &QPushButton::clicked, this, &TestWindow::checkTest);

    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TestWindow::tick);
    m_timer->start();

    showQuestion();

    gui::installCloseQuestion(this, QStringLiteral("Математика 3 класс. Тесты"));
    gui::setupTopLevel(this, {.dialogBorder = true, .taskbarEntry = false});
    m_form->Option1->setFocus();
}

TestWindow::~TestWindow() = default;

void TestWindow::tick()
{
    if (m_attempt.phase() != TestAttempt::Phase::Answering)
        return;
    m_attempt.tick();
    m_form->lblTime->setText(common::clockText(m_attempt.elapsedSeconds()));
}

void TestWindow::chooseAnswer(int answer)
{
    m_attempt.choose(answer);
}

void TestWindow::goBack()
{
    m_attempt.goBack();
    showQuestion();
}

void TestWindow::goForward()
{
    m_attempt.goForward();
    showQuestion();
}

void TestWindow::checkTest()
{
    if (m_attempt.phase() != TestAttempt::Phase::Answering)
        return;
    m_timer->stop(); // lblTime keeps the last time shown: the time taken
    m_attempt.check();
    m_form->Label3->setText(QStringLiteral("Правильных ответов - ") + common::spacedForm(m_attempt.rightCount())
                            + QStringLiteral(" из 10"));
    m_form->Label4->setText(QStringLiteral("РЕШЕНО ") + common::spacedForm(m_attempt.percent())
                            + QStringLiteral(" %"));
    applyState();
    colourLights();
}

void TestWindow::showQuestion()
{
    const int number = m_attempt.currentNumber();
    const TestQuestion &question = m_attempt.currentQuestion();
    // The option buttons show the chosen answer even while disabled after the check, and none
    // for a question not answered.
    const int chosen = m_attempt.chosenAnswer(number);
    if (chosen != TestAttempt::noAnswer) {
        m_options->button(chosen)->setChecked(true);
    } else {
        // An exclusive group keeps its checked button; let go of it for a moment.
        m_options->setExclusive(false);
        for (QAbstractButton *option : m_options->buttons())
            option->setChecked(false);
        m_options->setExclusive(true);
    }
    m_form->Label2->setText(QStringLiteral("Вопрос ") + common::spacedForm(number));
    m_form->Label1->setText(question.questionText.toString());
    m_form->Option1->setText(question.answer(1).toString());
    m_form->Option2->setText(question.answer(2).toString());
    m_form->Option3->setText(question.answer(3).toString());
    applyState();
    colourLights();
}

void TestWindow::colourLights()
{
    // The lower light is green for a right answer, the upper one red for a wrong one; the other
    // light is black. Before the check both are hidden.
    const bool right = m_attempt.isRight(m_attempt.currentNumber());
    m_form->green->setFillColor(QColor(right ? common::colors::green : common::colors::black));
    m_form->red->setFillColor(QColor(right ? common::colors::black : common::colors::red));
}

void TestWindow::applyState()
{
    const bool answering = m_attempt.phase() == TestAttempt::Phase::Answering;
    for (QAbstractButton *option : m_options->buttons())
        option->setEnabled(answering);
    m_form->Command3->setEnabled(answering);
    m_form->red->setVisible(!answering);
    m_form->green->setVisible(!answering);
    m_form->Command1->setEnabled(m_attempt.canGoBack());
    m_form->Command2->setEnabled(m_attempt.canGoForward());
}

} // namespace testmode
