// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testmode/testwindow.h"

#include "common/colors.h"
#include "common/text.h"
#include "testmode/testbank.h"
#include "ui/fittext.h"
#include "ui/messages.h"
#include "ui/window.h"
#include "ui_testwindow.h"

#include <QButtonGroup>
#include <QRandomGenerator>
#include <QTimer>

#include <utility>

namespace testmode {
namespace {

// Long texts of a teacher's test shrink down to this size and no further.
constexpr qreal kSmallestReadable = 9.0; // points
// Even in the narrowest letters at the smallest size no longer text fits its control; longer
// ones are refused without laying them out (a megabyte of text takes seconds to lay out).
constexpr qsizetype kLongestQuestion = 2000;
constexpr qsizetype kLongestAnswer = 400;

// An answer button reads "&" as the mark of a shortcut; a teacher's "&" is a plain sign.
QString buttonText(QStringView text)
{
    return text.toString().replace(u'&', QStringLiteral("&&"));
}

// Whether the text, wrapped in the label as the label wraps it, fits the label in this font.
// Leaves the label with this font and text.
bool questionFits(QLabel *label, const QFont &font, const QString &text)
{
    label->setFont(font);
    label->setText(text);
    // heightForWidth() lays the text out as it will be drawn; a word wider than the label is
    // not broken, so the width needs a look of its own.
    return label->heightForWidth(label->width()) <= label->height()
        && gui::wrappedTextFits(text, font, QSize(label->width(), QWIDGETSIZE_MAX), label);
}

QFont questionFont(QLabel *label, const QFont &base, const QString &text)
{
    return gui::shrunkToFit(
        base, [&](const QFont &font) { return questionFits(label, font, text); }, kSmallestReadable);
}

QFont optionFont(const OptionButton *option, const QFont &base, const QString &text)
{
    return gui::shrunkToFit(
        base, [&](const QFont &font) { return option->fits(text, font); }, kSmallestReadable);
}

std::vector<FileQuestion> shuffled(std::vector<FileQuestion> questions, const RandomBelow &random)
{
    for (FileQuestion &q : questions) {
        int right = q.rightAnswer - 1;
        for (qsizetype i = q.answers.size() - 1; i > 0; --i) {
            const int j = std::clamp(random(int(i + 1)), 0, int(i));
            q.answers.swapItemsAt(i, j);
            q.answerLines.swapItemsAt(i, j);
            if (right == i)
                right = j;
            else if (right == j)
                right = int(i);
        }
        q.rightAnswer = right + 1;
    }
    return questions;
}

std::vector<TestQuestion> viewsOf(const std::vector<FileQuestion> &questions)
{
    std::vector<TestQuestion> views;
    views.reserve(questions.size());
    for (const FileQuestion &q : questions) {
        TestQuestion view;
        view.questionText = q.text;
        for (qsizetype i = 0; i < q.answers.size() && i < 3; ++i)
            view.answers[size_t(i)] = q.answers[i];
        view.answerCount = int(std::min<qsizetype>(q.answers.size(), 3));
        view.rightAnswer = q.rightAnswer;
        views.push_back(view);
    }
    return views;
}

} // namespace

RandomBelow systemRandom()
{
    return [](int bound) { return int(QRandomGenerator::global()->bounded(bound)); };
}

TestWindow::TestWindow(int variant, QWidget *parent)
    : TestWindow(variant, QStringLiteral("Вариант %1").arg(variant), {}, {}, parent)
{
}

TestWindow::TestWindow(const QString &caption, std::vector<FileQuestion> questions, const RandomBelow &random,
                       QWidget *parent)
    : TestWindow(0, caption, std::move(questions), random, parent)
{
}

TestWindow::TestWindow(int variant, const QString &title, std::vector<FileQuestion> questions,
                       const RandomBelow &random, QWidget *parent)
    : QWidget(parent)
    , m_form(std::make_unique<Ui::TestWindow>())
    , m_variant(variant)
    , m_fileQuestions(variant ? std::move(questions) : shuffled(std::move(questions), random))
    , m_fileViews(viewsOf(m_fileQuestions))
    , m_attempt(variant ? std::span<const TestQuestion>(variantQuestions(variant))
                        : std::span<const TestQuestion>(m_fileViews))
    , m_options(new QButtonGroup(this))
    , m_timer(new QTimer(this))
{
    m_form->setupUi(this);
    setObjectName(variant ? QStringLiteral("frmTest%1").arg(variant) : QStringLiteral("frmTestFile"));
    setWindowTitle(QStringLiteral("Математика 3 класс. Тесты. ") + title);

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

    gui::installCloseQuestion(this, QStringLiteral("Математика 3 класс. Тесты"));
    gui::setupTopLevel(this, {.dialogBorder = true, .taskbarEntry = false});
    // The form's exact sizes are in place now: long texts shrink from these.
    m_questionFont = m_form->Label1->font();
    m_optionFont = m_form->Option1->font();
    showQuestion();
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
                            + QStringLiteral(" из ") + QString::number(m_attempt.count()));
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
    // Texts too long for their control at the form's size are set smaller (a teacher's test
    // is checked beforehand to fit at the smallest size).
    const QString text = question.questionText.toString();
    m_form->Label1->setFont(questionFont(m_form->Label1, m_questionFont, text));
    m_form->Label1->setText(text);
    OptionButton *const options[3] = {m_form->Option1, m_form->Option2, m_form->Option3};
    for (int i = 0; i < 3; ++i) {
        const bool used = i < question.answerCount;
        options[i]->setHidden(!used);
        const QString answer = used ? buttonText(question.answer(i + 1)) : QString();
        options[i]->setFont(used ? optionFont(options[i], m_optionFont, answer) : m_optionFont);
        options[i]->setText(answer);
    }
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

TestTextFit::TestTextFit()
    : m_window(std::make_unique<QWidget>())
    , m_form(std::make_unique<Ui::TestWindow>())
{
    m_form->setupUi(m_window.get());
    gui::applyExactFontSizes(m_window.get());
    m_window->ensurePolished();
}

TestTextFit::~TestTextFit() = default;

QList<TestFileError> TestTextFit::misfits(const std::vector<FileQuestion> &questions) const
{
    QList<TestFileError> errors;
    // What fits at the smallest size fits at some size from there up to the form's.
    QFont questionSmallest = m_form->Label1->font();
    questionSmallest.setPointSizeF(kSmallestReadable);
    QFont optionSmallest = m_form->Option1->font();
    optionSmallest.setPointSizeF(kSmallestReadable);
    for (const FileQuestion &q : questions) {
        if (q.text.size() > kLongestQuestion || !questionFits(m_form->Label1, questionSmallest, q.text)) {
            errors.append({q.line, QStringLiteral("текст вопроса не помещается в окне даже мелким шрифтом; "
                                                  "его нужно сократить")});
            continue;
        }
        for (qsizetype i = 0; i < q.answers.size(); ++i) {
            const QString answer = buttonText(q.answers[i]);
            if (answer.size() > kLongestAnswer || !m_form->Option1->fits(answer, optionSmallest)) {
                const QString shown = q.answers[i].size() > 30 ? q.answers[i].left(29) + u'…' : q.answers[i];
                errors.append({q.answerLines.value(i, q.line),
                               QStringLiteral("ответ «%1» не помещается в строку даже мелким шрифтом; "
                                              "его нужно сократить")
                                   .arg(shown)});
                break;
            }
        }
    }
    return errors;
}

} // namespace testmode
