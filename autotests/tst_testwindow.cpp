// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QButtonGroup>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "common/colors.h"
#include "shell/launcher.h"
#include "shell/modewindows.h"
#include "testutil.h"
#include "testmode/testbank.h"
#include "testmode/testwindow.h"
#include "ui/circleshape.h"
#include "ui/messages.h"
#include "ui/svgpicture.h"
#include "ui/window.h"

#include <memory>

using testmode::TestWindow;
using testmode::variantQuestions;

namespace {

// The controls of one open test window, found by their names.
struct Controls {
    explicit Controls(QWidget *window)
    {
        // find is a template lambda, so one helper fills fields of every control type. QVERIFY2
        // inside it returns from the lambda only: a missing control fails the test with its name,
        // the field stays null and the constructor goes on.
        auto find = [window]<typename T>(T *&field, const char *name) {
            field = window->findChild<T *>(QString::fromLatin1(name));
            QVERIFY2(field, name);
        };
        find(question, "Label1");
        find(number, "Label2");
        find(count, "Label3");
        find(percent, "Label4");
        find(time, "lblTime");
        find(options[0], "Option1");
        find(options[1], "Option2");
        find(options[2], "Option3");
        find(back, "Command1");
        find(forward, "Command2");
        find(check, "Command3");
        find(red, "red");
        find(green, "green");
        find(timer, "Timer1");
    }

    // 1..3, or 0 when none is selected.
    int selected() const
    {
        // Also returns -1 when more than one option is checked, so any comparison with 0..3 fails
        // in that case.
        int found = 0;
        for (int i = 0; i < 3; ++i) {
            if (options[i]->isChecked()) {
                if (found)
                    return -1;
                found = i + 1;
            }
        }
        return found;
    }

    QLabel *question, *number, *count, *percent, *time;
    QRadioButton *options[3];
    QPushButton *back, *forward, *check;
    gui::CircleShape *red, *green;
    QTimer *timer;
};

// answer is 1-based, like the numbers from selected() and the button group's ids.
void choose(Controls &c, int answer)
{
    testutil::click(c.options[answer - 1]);
}

void goTo(Controls &c, int question)
{
    // Steps one question at a time toward the target. It reads the current number after the seven
    // characters of "Вопрос " and clicks forward when that number is smaller, back otherwise. The
    // target text puts a space before the number, as in "Вопрос  4". The enabled check ends the
    // loop with a failure instead of clicking a disabled button forever.
    while (c.number->text() != QStringLiteral("Вопрос ") + QString::number(question).prepend(u' ')) {
        QPushButton *button = c.number->text().mid(7).toInt() < question ? c.forward : c.back;
        QVERIFY(button->isEnabled());
        testutil::click(button);
    }
}

// The colour of a lamp that is not lit.
QColor black() { return QColor(common::colors::black); }

} // namespace

class TestTestWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testutil::initApp(); }

    void opensOnQuestionOne_data()
    {
        QTest::addColumn<int>("variant");
        for (int v : {1, 7, 10})
            QTest::addRow("variant %d", v) << v;
    }

    void opensOnQuestionOne()
    {
        QFETCH(int, variant);
        // createWindow returns a window that nothing else owns, so the unique_ptr deletes it when
        // the test ends.
        std::unique_ptr<QWidget> window(testmode::createWindow(variant));
        QVERIFY(window);
        Controls c(window.get());
        QCOMPARE(window->objectName(), QStringLiteral("frmTest%1").arg(variant));
        QCOMPARE(window->windowTitle(), QStringLiteral("Математика 3 класс. Тесты. Вариант %1").arg(variant));
        // The fixed size of 694 × 469, with equal minimum and maximum, keeps the window from being
        // resized.
        QCOMPARE(window->size(), QSize(694, 469));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(gui::skipsTaskbar(window.get()));

        const testmode::TestQuestion &first = variantQuestions(variant)[0];
        QCOMPARE(c.number->text(), QStringLiteral("Вопрос  1"));
        QCOMPARE(c.question->text(), first.questionText.toString());
        for (int a = 1; a <= 3; ++a)
            QCOMPARE(c.options[a - 1]->text(), first.answer(a).toString());
        QCOMPARE(c.selected(), 0);
        // The focus is on the first answer even before the window is shown.
        QCOMPARE(window->focusWidget(), c.options[0]);

        QVERIFY(!c.back->isEnabled());
        QVERIFY(c.forward->isEnabled());
        QVERIFY(c.check->isEnabled());
        for (QRadioButton *option : c.options)
            QVERIFY(option->isEnabled());
        window->show();
        // The lamps and the result lines stay hidden or empty until the check, while the
        // one-second timer runs from the start.
        QVERIFY(!c.red->isVisible());
        QVERIFY(!c.green->isVisible());
        QVERIFY(c.count->text().isEmpty());
        QVERIFY(c.percent->text().isEmpty());
        QVERIFY(c.time->text().isEmpty());
        QVERIFY(c.timer->isActive());
        QCOMPARE(c.timer->interval(), 1000);
    }

    void formMatchesTheLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<qreal>("pointSize"); // 0: no font of its own
        QTest::addColumn<bool>("bold");
        // Geometries are in pixels relative to the window. pointSize 0 skips the font checks for
        // the lamps and the picture.
        QTest::newRow("Label2") << "Label2" << QRect(8, 8, 361, 25) << 13.5 << false;
        QTest::newRow("lblTime") << "lblTime" << QRect(448, 8, 233, 25) << 14.25 << true;
        QTest::newRow("Label1") << "Label1" << QRect(16, 56, 561, 81) << 13.5 << false;
        QTest::newRow("Option1") << "Option1" << QRect(24, 160, 505, 33) << 12.0 << false;
        QTest::newRow("Option2") << "Option2" << QRect(24, 216, 505, 33) << 12.0 << false;
        QTest::newRow("Option3") << "Option3" << QRect(24, 272, 505, 33) << 12.0 << false;
        QTest::newRow("red") << "red" << QRect(616, 200, 33, 33) << 0.0 << false;
        QTest::newRow("green") << "green" << QRect(616, 256, 33, 33) << 0.0 << false;
        QTest::newRow("Label3") << "Label3" << QRect(16, 328, 521, 33) << 13.5 << false;
        QTest::newRow("Label4") << "Label4" << QRect(16, 384, 521, 33) << 13.5 << false;
        QTest::newRow("Image1") << "Image1" << QRect(560, 320, 111, 106) << 0.0 << false;
        QTest::newRow("Command1") << "Command1" << QRect(8, 432, 41, 25) << 13.5 << false;
        QTest::newRow("Command3") << "Command3" << QRect(256, 424, 209, 33) << 13.5 << false;
        QTest::newRow("Command2") << "Command2" << QRect(640, 432, 41, 25) << 13.5 << false;
    }

    void formMatchesTheLayout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(qreal, pointSize);
        QFETCH(bool, bold);
        TestWindow window(4);
        auto *widget = window.findChild<QWidget *>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
        if (pointSize > 0) {
            QCOMPARE(widget->font().pointSizeF(), pointSize);
            QCOMPARE(widget->font().bold(), bold);
            QVERIFY(!widget->font().italic());
        }
    }

    void formDetails()
    {
        TestWindow window(1);
        Controls c(&window);
        QCOMPARE(c.back->text(), QStringLiteral("<"));
        QCOMPARE(c.forward->text(), QStringLiteral(">"));
        QCOMPARE(c.check->text(), QStringLiteral("Проверить тест"));
        QCOMPARE(c.time->palette().color(QPalette::WindowText), QColor(common::colors::darkBlue));
        QCOMPARE(c.count->palette().color(QPalette::WindowText), QColor(common::colors::darkBlue));
        QCOMPARE(c.percent->palette().color(QPalette::WindowText), QColor(common::colors::red));
        QVERIFY(c.question->wordWrap());
        QCOMPARE(c.time->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(c.question->font().family(), QStringLiteral("MS Sans Serif"));

        auto *picture = window.findChild<gui::SvgPicture *>(QStringLiteral("Image1"));
        QVERIFY(picture);
        QCOMPARE(picture->source(), QStringLiteral(":/assets/digits.svg"));
        QVERIFY(picture->stretch());

        // The group's ids 1..3 are the same numbers that selected() and choose() use.
        auto *group = c.options[0]->group();
        QVERIFY(group);
        QVERIFY(group->exclusive());
        for (int a = 1; a <= 3; ++a)
            QCOMPARE(group->button(a), c.options[a - 1]);

        // Option1, Option2, Option3, "<", ">", "Проверить тест".
        const QList<QWidget *> order{c.options[0], c.options[1], c.options[2], c.back, c.forward, c.check};
        // Walks the focus chain from Option1, skips widgets that Tab cannot reach, and expects the
        // listed order.
        QWidget *w = c.options[0];
        for (qsizetype i = 1; i < order.size(); ++i) {
            w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus))
                w = w->nextInFocusChain();
            QCOMPARE(w, order[i]);
        }
    }

    void stepsEnableArrowsByPosition()
    {
        TestWindow window(2);
        Controls c(&window);
        for (int n = 2; n <= 10; ++n) {
            testutil::click(c.forward);
            QCOMPARE(c.number->text(), QStringLiteral("Вопрос ") + QString::number(n).prepend(u' '));
            // variantQuestions is indexed from 0, so question n is element n − 1.
            QCOMPARE(c.question->text(), variantQuestions(2)[size_t(n - 1)].questionText.toString());
            QCOMPARE(c.options[2]->text(), variantQuestions(2)[size_t(n - 1)].answer(3).toString());
            QVERIFY(c.back->isEnabled());
            QCOMPARE(c.forward->isEnabled(), n < 10);
        }
        QCOMPARE(c.number->text(), QStringLiteral("Вопрос  10"));
        testutil::click(c.back);
        QCOMPARE(c.number->text(), QStringLiteral("Вопрос  9"));
        QVERIFY(c.forward->isEnabled());
        // From question 9 this steps back eight times, to question 1.
        goTo(c, 1);
        QVERIFY(!c.back->isEnabled());
        QVERIFY(c.forward->isEnabled());
    }

    void answersAreKeptPerQuestion()
    {
        TestWindow window(1);
        Controls c(&window);
        testutil::click(c.forward);
        choose(c, 3);
        QCOMPARE(c.selected(), 3);
        // On question 2, choosing an answer neither moves on nor shows a result.
        QCOMPARE(c.number->text(), QStringLiteral("Вопрос  2")); // choosing does not move on
        testutil::click(c.forward);
        QCOMPARE(c.selected(), 0); // never touched
        testutil::click(c.back);
        QCOMPARE(c.number->text(), QStringLiteral("Вопрос  2"));
        QCOMPARE(c.selected(), 3);
        testutil::click(c.back);
        QCOMPARE(c.selected(), 0);
        // A chosen answer can be changed, not taken back.
        testutil::click(c.forward);
        // Clicking the chosen answer again keeps it, because a click cannot uncheck a button in an
        // exclusive group.
        testutil::click(c.options[2]);
        QCOMPARE(c.selected(), 3);
        QVERIFY(c.count->text().isEmpty());
        QVERIFY(!c.red->isVisible() && !c.green->isVisible());
    }

    void keyboardChoosesToo()
    {
        TestWindow window(1);
        Controls c(&window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), c.options[0]);
        QTest::keyClick(c.options[0], Qt::Key_Down); // with nothing selected an arrow only moves
        QCOMPARE(QApplication::focusWidget(), c.options[1]);
        QCOMPARE(c.selected(), 0);
        // Space selects the focused option, here answer 2.
        QTest::keyClick(c.options[1], Qt::Key_Space);
        QCOMPARE(c.selected(), 2);
        QTest::keyClick(c.options[1], Qt::Key_Down); // with an answer selected it chooses
        QCOMPARE(c.selected(), 3);
        testutil::click(c.forward);
        testutil::click(c.back);
        // The keyboard choice on question 1 is kept after leaving the question and coming back.
        QCOMPARE(c.selected(), 3);
        testutil::click(c.forward);
        // setFocus with TabFocusReason moves the focus as Tab would, without selecting anything.
        c.options[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c.options[0], Qt::Key_Space); // question 2 is right with 1
        QCOMPARE(c.selected(), 1);
        testutil::click(c.check);
        // Question 1's answer 3 is wrong, so only question 2 scores.
        QCOMPARE(c.count->text(), QStringLiteral("Правильных ответов -  1 из 10"));
    }

    // The focus on an answer button selects nothing, neither when the window opens nor on
    // tabbing through the window and back.
    void focusSelectsNothing()
    {
        TestWindow window(3);
        Controls c(&window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), c.options[0]);
        QCOMPARE(c.selected(), 0);
        // Eight Tabs go further than the six controls of the tab order in formDetails; none of
        // them may select an answer.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(c.selected(), 0);
        }
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(c.selected(), 0);
        }
        testutil::click(c.forward);
        c.options[0]->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), c.options[0]);
        QCOMPARE(c.selected(), 0);
        testutil::click(c.back);
        QCOMPARE(c.selected(), 0);
        // chosenAnswer 0 means no answer is stored in the attempt itself, not only that no button
        // is checked.
        QCOMPARE(window.attempt().chosenAnswer(1), 0);
        QCOMPARE(window.attempt().chosenAnswer(2), 0);
    }

    void checkShowsTheResult_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("rightWanted"); // -1: check at once
        QTest::addColumn<int>("unanswered");  // a question left untouched, 0: none
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("percent");
        QTest::newRow("seven") << 5 << 7 << 0 << "Правильных ответов -  7 из 10" << "РЕШЕНО  70 %";
        QTest::newRow("all") << 8 << 10 << 0 << "Правильных ответов -  10 из 10" << "РЕШЕНО  100 %";
        QTest::newRow("none") << 3 << 0 << 0 << "Правильных ответов -  0 из 10" << "РЕШЕНО  0 %";
        // Question 4 of variant 1 is right with answer 3, of variant 3 with answer 1.
        QTest::newRow("one unanswered among right ones") << 1 << 10 << 4 << "Правильных ответов -  9 из 10"
                                                         << "РЕШЕНО  90 %";
        QTest::newRow("unanswered, right answer 1") << 3 << 10 << 4 << "Правильных ответов -  9 из 10"
                                                    << "РЕШЕНО  90 %";
        // -9 leaves questions 1..9 untouched and answers only question 10, right, which gives 1 of
        // 10.
        QTest::newRow("only the last answered") << 2 << 10 << -9 << "Правильных ответов -  1 из 10"
                                                << "РЕШЕНО  10 %";
        // Checking at once, with nothing answered, gives 0 of 10 on every variant.
        for (int v = 1; v <= testmode::variantCount; ++v)
            QTest::addRow("at once, variant %d", v) << v << -1 << 0 << "Правильных ответов -  0 из 10" << "РЕШЕНО  0 %";
    }

    void checkShowsTheResult()
    {
        QFETCH(int, variant);
        QFETCH(int, rightWanted);
        QFETCH(int, unanswered); // below 0: questions 1 .. -unanswered are all left untouched
        QFETCH(QString, count);
        QFETCH(QString, percent);
        TestWindow window(variant);
        Controls c(&window);
        window.show();
        if (rightWanted >= 0) {
            // The first rightWanted questions right, the rest wrong, the unanswered ones untouched.
            for (int n = 1; n <= 10; ++n) {
                const int right = variantQuestions(variant)[size_t(n - 1)].rightAnswer;
                // With unanswered = 4, only question 4 is skipped; with -9, every n ≤ 9 is
                // skipped.
                if (n != unanswered && n > -unanswered)
                    choose(c, n <= rightWanted ? right : right % 3 + 1);
                // No click after question 10, where forward is disabled.
                if (n < 10)
                    testutil::click(c.forward);
            }
        }
        testutil::click(c.check);
        QCOMPARE(c.count->text(), count);
        QCOMPARE(c.percent->text(), percent);
        // After the check the attempt is closed: check and all answers are disabled, both lamps
        // are shown and the clock stops.
        QVERIFY(!c.check->isEnabled());
        for (QRadioButton *option : c.options)
            QVERIFY(!option->isEnabled());
        QVERIFY(c.red->isVisible() && c.green->isVisible());
        QVERIFY(!c.timer->isActive());

        // Every unanswered question shows the red light and no answer selected.
        for (int n = 10; n >= 1; --n) {
            goTo(c, n);
            const bool untouched = rightWanted < 0 || n == unanswered || n <= -unanswered;
            if (untouched)
                QCOMPARE(c.selected(), 0);
            else
                QCOMPARE(c.selected() > 0, true);
            // An untouched question counts as wrong, so it shows red like a wrong choice; every
            // question after rightWanted was answered wrong.
            if (untouched || n > rightWanted) {
                QCOMPARE(c.red->fillColor(), QColor(common::colors::red));
                QCOMPARE(c.green->fillColor(), black());
            } else {
                QCOMPARE(c.green->fillColor(), QColor(common::colors::green));
            }
        }
    }

    void reviewShowsChoicesAndLights()
    {
        const int variant = 6;
        TestWindow window(variant);
        Controls c(&window);
        window.show();
        // Answers 1, 2, 3, 1, 2, 3, … on questions 1 to 10.
        for (int n = 1; n <= 10; ++n) {
            // For n = 1, 2, 3, 4 this chooses 1, 2, 3, 1, and so on.
            choose(c, (n - 1) % 3 + 1);
            if (n < 10)
                testutil::click(c.forward);
        }
        testutil::click(c.check);
        QCOMPARE(c.number->text(), QStringLiteral("Вопрос  10")); // the check does not move

        // The answer buttons no longer react.
        const int before = c.selected();
        // before % 3 + 1 is an option other than the chosen one; clicking it must leave the
        // selection as it was.
        choose(c, before % 3 + 1);
        QCOMPARE(c.selected(), before);

        for (int n = 10; n >= 1; --n) {
            goTo(c, n);
            const int chosen = (n - 1) % 3 + 1;
            const bool right = chosen == variantQuestions(variant)[size_t(n - 1)].rightAnswer;
            QCOMPARE(c.selected(), chosen);
            // The chosen option is disabled too, like every answer after the check.
            QVERIFY(!c.options[chosen - 1]->isEnabled());
            QCOMPARE(c.green->fillColor(), right ? QColor(common::colors::green) : black());
            QCOMPARE(c.red->fillColor(), right ? black() : QColor(common::colors::red));
            QVERIFY(c.red->isVisible() && c.green->isVisible());
            QCOMPARE(c.back->isEnabled(), n > 1);
            QCOMPARE(c.forward->isEnabled(), n < 10);
        }
        QCOMPARE(c.count->text(), QStringLiteral("Правильных ответов -  4 из 10")); // questions 2, 7, 8 and 9
    }

    void clockCountsUntilTheCheck()
    {
        TestWindow window(9);
        Controls c(&window);
        // tick() is called directly instead of waiting for Timer1, and each call adds one second.
        // The time is written as " M мин. S сек.", with a leading space.
        window.tick();
        QCOMPARE(c.time->text(), QStringLiteral(" 0 мин. 1 сек."));
        for (int s = 2; s <= 59; ++s)
            window.tick();
        QCOMPARE(c.time->text(), QStringLiteral(" 0 мин. 59 сек."));
        // The sixtieth tick turns 59 seconds into 1 minute 0 seconds.
        window.tick();
        QCOMPARE(c.time->text(), QStringLiteral(" 1 мин. 0 сек."));
        // 65 more ticks reach 125 seconds, which is 2·60 + 5, shown as 2 min 5 s.
        for (int s = 61; s <= 125; ++s)
            window.tick();
        QCOMPARE(c.time->text(), QStringLiteral(" 2 мин. 5 сек."));
        testutil::click(c.check);
        QVERIFY(!c.timer->isActive());
        window.tick(); // a tick can no longer change the time taken
        QCOMPARE(c.time->text(), QStringLiteral(" 2 мин. 5 сек."));
    }

    void checkBeforeTheFirstSecondLeavesNoTime()
    {
        TestWindow window(1);
        Controls c(&window);
        testutil::click(c.check);
        // With no tick at all, the time label stays empty even after the check.
        QVERIFY(c.time->text().isEmpty());
        QVERIFY(!c.timer->isActive());
    }

    void twoVariantsKeepSeparateAttempts()
    {
        TestWindow first(2);
        TestWindow second(5);
        Controls a(&first);
        Controls b(&second);
        first.show();
        second.show();
        testutil::click(a.forward);
        choose(a, 3);
        // The first window gets three ticks in all and the second one, so each window keeps its
        // own time as well as its own answers.
        first.tick();
        first.tick();
        second.tick();
        QCOMPARE(b.number->text(), QStringLiteral("Вопрос  1"));
        QCOMPARE(b.selected(), 0);
        testutil::click(b.forward);
        QCOMPARE(b.selected(), 0);
        // Question 2 of variant 5 is answered right; it is the only answer in the second window.
        choose(b, variantQuestions(5)[1].rightAnswer);
        testutil::click(b.check);
        QCOMPARE(b.count->text(), QStringLiteral("Правильных ответов -  1 из 10"));
        QVERIFY(a.count->text().isEmpty());
        QVERIFY(a.check->isEnabled());
        QVERIFY(a.timer->isActive());
        first.tick();
        QCOMPARE(a.time->text(), QStringLiteral(" 0 мин. 3 сек."));
        QCOMPARE(b.time->text(), QStringLiteral(" 0 мин. 1 сек."));
        QCOMPARE(a.selected(), 3);
    }

    void closeQuestionNoKeepsEverything()
    {
        testutil::BoxAnswerer answerer;
        // createWindow gives a window with no owner. The QPointer shows whether it was deleted,
        // and the test deletes it itself at the end.
        QPointer<QWidget> window = testmode::createWindow(3);
        window->show();
        Controls c(window);
        testutil::click(c.forward);
        choose(c, 2);
        static_cast<TestWindow *>(window.data())->tick();

        answerer.queue(QMessageBox::No);
        // No on the close question refuses the close, so close() returns false.
        QVERIFY(!window->close());
        QCOMPARE(answerer.unexpected, 0);
        QCOMPARE(answerer.seen.size(), 1);
        const testutil::SeenBox &box = answerer.seen.first();
        QCOMPARE(box.title, QStringLiteral("Математика 3 класс. Тесты"));
        QCOMPARE(box.text, gui::closeQuestionText);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.buttonTexts.size(), 2);
        QCOMPARE(box.defaultButtonText, QStringLiteral("Да"));

        // Runs pending deleteLater requests, so a window scheduled for deletion would already be
        // gone at the checks below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(c.number->text(), QStringLiteral("Вопрос  2"));
        QCOMPARE(c.selected(), 2);
        QVERIFY(c.timer->isActive());
        QCOMPARE(c.time->text(), QStringLiteral(" 0 мин. 1 сек."));
        delete window.data();
    }

    void reopeningAfterYesGivesAFreshAttempt()
    {
        testutil::BoxAnswerer answerer;
        shell::Launcher launcher;
        QPointer<QWidget> window = launcher.open(shell::WindowKind::Test, 7);
        QVERIFY(window);
        // Opening the same variant a second time returns the window that is already open.
        QCOMPARE(launcher.open(shell::WindowKind::Test, 7), window.data()); // one window per variant
        {
            // Controls points into the window, so it lives in a scope that ends before the window
            // is closed and deleted.
            Controls c(window);
            testutil::click(c.forward);
            choose(c, 3);
            static_cast<TestWindow *>(window.data())->tick();
            testutil::click(c.check);
            QVERIFY(!c.count->text().isEmpty());
        }
        answerer.queue(QMessageBox::Yes);
        // Yes allows the close, even after a check; the window is then deleted later.
        QVERIFY(window->close());
        QCOMPARE(answerer.unexpected, 0);
        QCOMPARE(answerer.seen.size(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        // The launcher no longer holds the closed window, so opening variant 7 again builds a new
        // one with a fresh attempt.
        QVERIFY(!launcher.window(shell::WindowKind::Test, 7));

        QPointer<QWidget> again = launcher.open(shell::WindowKind::Test, 7);
        QVERIFY(again);
        Controls c(again);
        QCOMPARE(c.number->text(), QStringLiteral("Вопрос  1"));
        QCOMPARE(c.selected(), 0);
        QVERIFY(c.time->text().isEmpty());
        QVERIFY(c.count->text().isEmpty());
        QVERIFY(c.percent->text().isEmpty());
        QVERIFY(!c.red->isVisible() && !c.green->isVisible());
        QVERIFY(c.check->isEnabled());
        QVERIFY(c.options[0]->isEnabled());
        QVERIFY(c.timer->isActive());
        testutil::click(c.forward);
        QCOMPARE(c.selected(), 0);
        static_cast<TestWindow *>(again.data())->tick();
        QCOMPARE(c.time->text(), QStringLiteral(" 0 мин. 1 сек."));
        // The launcher deletes its windows without a question when it goes.
    }

    void everyTextFitsItsControl_data()
    {
        QTest::addColumn<int>("variant");
        for (int v = 1; v <= testmode::variantCount; ++v)
            QTest::addRow("variant %d", v) << v;
    }

    void everyTextFitsItsControl()
    {
        QFETCH(int, variant);
        TestWindow window(variant);
        Controls c(&window);
        window.show();
        for (int n = 1; n <= 10; ++n) {
            goTo(c, n);
            const QByteArray where = QByteArray::number(n);
            // Word-wrapped within the label's width, the question stays within its height.
            const int questionHeight = c.question->heightForWidth(c.question->width());
            QVERIFY2(questionHeight <= c.question->height(), where + ": " + QByteArray::number(questionHeight));
            const QFontMetrics metrics(c.question->font());
            // Measures the text again with the font's metrics at the layout's width of 561 pixels,
            // against the layout's height of 81, whatever the label's current size.
            const QRect wrapped = metrics.boundingRect(QRect(0, 0, 561, 1000), Qt::TextWordWrap, c.question->text());
            QVERIFY2(wrapped.height() <= 81, where);
            // Each answer on one line beside the indicator.
            for (QRadioButton *option : c.options) {
                // The size hint covers the indicator and the text together on a single line.
                QVERIFY2(option->sizeHint().width() <= option->width(), where + ": " + option->text().toUtf8());
                QVERIFY2(option->sizeHint().height() <= option->height(), where);
            }
        }
        // The longest result lines and clock text fit as well.
        const QFontMetrics result(c.count->font());
        // "10 из 10" gives the widest count line, and " 999 мин. 59 сек." is a clock text with
        // three-digit minutes.
        QVERIFY(result.horizontalAdvance(QStringLiteral("Правильных ответов -  10 из 10")) <= c.count->width());
        const QFontMetrics clock(c.time->font());
        QVERIFY(clock.horizontalAdvance(QStringLiteral(" 999 мин. 59 сек.")) <= c.time->width());
    }
};

QTEST_MAIN(TestTestWindow)
#include "tst_testwindow.moc"
