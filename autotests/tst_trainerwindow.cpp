// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/launcher.h"
#include "testutil.h"
#include "trainer/trainerwindow.h"
#include "ui/lockedfield.h"

#include "common/colors.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTime>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>

#include <memory>
#include <random>

using trainer::TrainerWindow;
using State = TrainerWindow::State;

namespace {

// Plays the given uniform numbers first, then seeded pseudo-random ones.
trainer::UniformSource scriptedSource(QList<double> script, std::uint64_t seed = 99)
{
    // Held in shared_ptrs so that every copy of the source shares one engine and one queue of
    // scripted values.
    auto engine = std::make_shared<std::mt19937_64>(seed);
    auto pending = std::make_shared<QList<double>>(std::move(script));
    return [engine, pending] {
        // Scripted values are taken from the front until none are left. After that every call
        // comes from the seeded engine, so a window can ask any number of questions.
        if (!pending->isEmpty())
            return pending->takeFirst();
        // The same 53-bit conversion as in the logic test, giving doubles in [0, 1).
        return static_cast<double>((*engine)() >> 11) * 0x1.0p-53;
    };
}

// Midpoint of [value/bound, (value+1)/bound), so the generator's floor lands on value: pick(85,
// 100) = 0.855 gives 85.
double pick(int value, int bound)
{
    return (value + 0.5) / bound;
}

// One trainer window on the screen, driven with the mouse. Its timers keep their one-second
// interval settings checked, but are slowed down so that only the test ticks them.
struct Trainer {
    // Owned here, so the window is deleted when the test's Trainer goes out of scope.
    std::unique_ptr<TrainerWindow> window;

    // With no script the source is purely the engine seeded with 99, so default windows ask the
    // same questions on every run.
    explicit Trainer(trainer::UniformSource source = scriptedSource({}))
        : window(std::make_unique<TrainerWindow>(std::move(source)))
    {
        // The timers are frozen before the window is shown. The tests then call clockTick and
        // countdownTick themselves.
        freezeClocks(window.get());
        window->show();
        // Makes the window active so that hasFocus checks on its controls can succeed.
        QApplication::setActiveWindow(window.get());
    }

    // Static, so that closeQuestion can freeze a window made by the launcher rather than by a
    // Trainer.
    static void freezeClocks(QWidget *w)
    {
        for (const char *name : {"Timer1", "Timer2"}) {
            auto *timer = w->findChild<QTimer *>(QString::fromLatin1(name));
            QVERIFY(timer);
            // The one-second interval is checked before it is changed, so the window's own setting
            // stays under test.
            QCOMPARE(timer->interval(), 1000);
            // A day-long interval keeps the timers active, as the isActive checks need, but keeps
            // them from firing during a test.
            timer->setInterval(24 * 3600 * 1000);
        }
    }

    // Looks a control up by object name. A missing name aborts the whole run with qFatal instead
    // of returning null.
    template<typename T = QWidget>
    T *get(const char *name) const
    {
        T *child = window->findChild<T *>(QString::fromLatin1(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    // Line edits are tried first. Anything else is read as a label, and a name that is neither
    // aborts through get.
    QString text(const char *name) const
    {
        if (auto *edit = window->findChild<QLineEdit *>(QString::fromLatin1(name)))
            return edit->text();
        return get<QLabel>(name)->text();
    }
    void click(const char *name) const { testutil::click(get(name)); }

    // Terminal keys: digits, ".", "-", "C".
    void type(const QString &keys) const
    {
        // Digits press calk1_0 to calk1_9; point, minus and "C" press calk2, calc5 and calk4.
        // Other characters are skipped.
        for (QChar key : keys) {
            if (key.isDigit())
                click(qPrintable(QStringLiteral("calk1_%1").arg(key.digitValue())));
            else if (key == u'.')
                click("calk2");
            else if (key == u'-')
                click("calc5");
            else if (key == u'C')
                click("calk4");
        }
    }

    // Presses "Задать вопрос", types either the expected answer or the answer plus one, which
    // never matches, and presses "Enter".
    void answer(bool right) const
    {
        click("Command1");
        const long long expected = window->question().expectedAnswer();
        type(QString::number(right ? expected : expected + 1));
        click("Command2");
    }

    // Which controls respond: settings with "Старт", "Задать вопрос", terminal, "Enter",
    // "Оценить работу", and whether "Начать заново" is shown.
    QString controls() const
    {
        const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
        const auto responds = [this](const char *name) { return get(name)->isEnabled(); };
        // Each letter is followed by flags, 1 meaning the control responds. S covers Frame3 and
        // Command5; A covers Command1; T covers the terminal (Frame2 and calk1_5 both enabled) and
        // Command2; G covers Command3; R shows whether Command4 is visible. A fresh window reads
        // "S11 A0 T00 G0 R0".
        return QStringLiteral("S%1%2 A%3 T%4%5 G%6 R%7")
            .arg(flag(responds("Frame3")), flag(responds("Command5")), flag(responds("Command1")),
                 flag(responds("Frame2") && responds("calk1_5")), flag(responds("Command2")),
                 flag(responds("Command3")), flag(get("Command4")->isVisible()));
    }
};

// The control patterns expected in each phase: settings, a question to ask (with G1 once an answer
// has been judged), a question awaiting its answer, a reached limit, and a graded exercise.
const QString settingsRow = QStringLiteral("S11 A0 T00 G0 R0");
const QString readyRow = QStringLiteral("S00 A1 T00 G0 R0");
const QString readyJudgedRow = QStringLiteral("S00 A1 T00 G1 R0");
const QString pendingRow = QStringLiteral("S00 A0 T11 G0 R0");
const QString limitRow = QStringLiteral("S00 A0 T00 G1 R0");
const QString limitPendingRow = QStringLiteral("S00 A0 T11 G0 R0");
const QString gradedRow = QStringLiteral("S00 A0 T00 G1 R1");

// The texts the message boxes must show word for word when the time or the questions run out.
const QString timeOverText = QStringLiteral("время закончилось, нажмите кнопку 'Оценить работу'");
const QString questionsOverText = QStringLiteral("вопросы закончились, нажмите кнопку 'Оценить работу'");

} // namespace

class TestTrainerWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testutil::initApp(); }

    void loadingDefaults()
    {
        Trainer t;
        TrainerWindow &w = *t.window;
        QCOMPARE(w.objectName(), QStringLiteral("Form1"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Тренажер устного счета по математике для учащихся 3 класса."));
        // The central widget has a fixed size, and equal minimum and maximum sizes keep the window
        // from being resized.
        QCOMPARE(w.centralWidget()->size(), QSize(749, 600));
        QCOMPARE(w.geometry().topLeft(), QPoint(132, 101));
        // The title bar offers minimising but not maximising.
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w.minimumSize(), w.maximumSize());

        QCOMPARE(t.controls(), settingsRow);
        QCOMPARE(w.state(), State::Settings);
        QCOMPARE(t.text("swTb"), QStringLiteral("0"));
        QCOMPARE(t.text("soTb"), QStringLiteral("0"));
        QCOMPARE(t.get<QComboBox>("List1")->currentText(), QStringLiteral("10"));
        QCOMPARE(t.get<QComboBox>("List2")->currentText(), QStringLiteral("5"));
        // List1 offers 12 choices for the number of questions. List2 runs from "1" at index 0 to
        // "45" at index 9.
        QCOMPARE(t.get<QComboBox>("List1")->count(), 12);
        QCOMPARE(t.get<QComboBox>("List2")->itemText(0), QStringLiteral("1"));
        QCOMPARE(t.get<QComboBox>("List2")->itemText(9), QStringLiteral("45"));
        QVERIFY(t.get<QCheckBox>("clo")->isChecked() && t.get<QCheckBox>("wih")->isChecked());
        QVERIFY(!t.get<QCheckBox>("umn")->isChecked() && !t.get<QCheckBox>("del")->isChecked());
        QVERIFY(t.get<QRadioButton>("h1")->isChecked());
        // The limits, date and time boxes start unchecked, so Frame4 with the limit lists is
        // disabled.
        for (const char *box : {"Check4", "Check2", "Check3"})
            QVERIFY(!t.get<QCheckBox>(box)->isChecked());
        QVERIFY(!t.get("Frame4")->isEnabled());
        // The date, time, limit and verdict labels, the four pictures and the restart button all
        // start hidden.
        for (const char *hidden : {"Label3", "Label6", "Label10", "Label12", "Label13", "Label14", "prav", "neprav",
                                   "Image1_0", "Image1_1", "Image1_2", "Image1_3", "Command4"})
            QVERIFY2(!t.get(hidden)->isVisible(), hidden);
        QCOMPARE(t.text("Label3"), QStringLiteral("Дата"));
        QCOMPARE(t.text("Label6"), QStringLiteral("время"));
        QCOMPARE(t.get<QGroupBox>("Frame1")->title(), QStringLiteral("вопрос"));
        QCOMPARE(t.text("Label15"), QStringLiteral("© Студия «Цифровой класс», 2026"));
        QVERIFY(t.get<QTimer>("Timer1")->isActive());
        // Timer2 starts only with an exercise under limits.
        QVERIFY(!t.get<QTimer>("Timer2")->isActive());
        // resTb takes no keyboard input. Its maxLength of 11 matches the entry's ten characters
        // plus a point.
        QVERIFY(gui::isKeyboardLocked(t.get<QLineEdit>("resTb")));
        QCOMPARE(t.get<QLineEdit>("resTb")->maxLength(), 11);

        // The menu bar holds a single action with no submenu.
        const QList<QAction *> bar = w.menuBar()->actions();
        QCOMPARE(bar.size(), 1);
        QCOMPARE(bar.first()->text(), QStringLiteral("&Выход"));
        QVERIFY(!bar.first()->menu());
    }

    // A few controls from each part of the form, where a slip would show.
    void formGeometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<qreal>("points");
        // Each row gives a control's geometry within its parent and its font size in points.
        QTest::newRow("Frame3") << "Frame3" << QRect(8, 0, 345, 257) << 8.25;
        QTest::newRow("List1") << "List1" << QRect(40, 56, 41, 20) << 9.75;
        QTest::newRow("h3") << "h3" << QRect(8, 56, 121, 13) << 8.25;
        QTest::newRow("Command5") << "Command5" << QRect(184, 229, 153, 20) << 12.0;
        QTest::newRow("Command1") << "Command1" << QRect(8, 264, 161, 33) << 13.5;
        QTest::newRow("resTb") << "resTb" << QRect(400, 16, 185, 41) << 24.0;
        QTest::newRow("calk1_7") << "calk1_7" << QRect(8, 24, 41, 41) << 13.5;
        QTest::newRow("calc5") << "calc5" << QRect(152, 72, 41, 41) << 13.5;
        QTest::newRow("Command2") << "Command2" << QRect(104, 168, 89, 41) << 13.5;
        QTest::newRow("Image1_3") << "Image1_3" << QRect(600, 144, 140, 150) << 8.25;
        QTest::newRow("Label14") << "Label14" << QRect(480, 224, 65, 33) << 12.0;
        QTest::newRow("neprav") << "neprav" << QRect(224, 424, 142, 114) << 8.25;
        QTest::newRow("Command3") << "Command3" << QRect(632, 536, 113, 57) << 13.5;
        QTest::newRow("otwetTb") << "otwetTb" << QRect(224, 552, 401, 21) << 13.5;
    }
    void formGeometry()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(qreal, points);
        Trainer t;
        QWidget *control = t.get(qPrintable(name));
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->font().pointSizeF(), points);
    }

    void digitKeysAreOneGroup()
    {
        Trainer t;
        // All ten digit keys must share one button group.
        auto *group = t.get<QAbstractButton>("calk1_0")->group();
        QVERIFY(group);
        for (int digit = 0; digit < 10; ++digit) {
            auto *key = t.get<QAbstractButton>(qPrintable(QStringLiteral("calk1_%1").arg(digit)));
            // A key's id in the group equals its digit.
            QCOMPARE(group->id(key), digit);
            QCOMPARE(key->text(), QString::number(digit));
        }
    }

    void statesThroughAnUntimedExercise()
    {
        Trainer t;
        // Multiplication is checked besides the two default operations, and h2 is chosen.
        t.click("umn");
        t.click("h2");
        t.click("Command5");
        QCOMPARE(t.controls(), readyRow);
        // Without limits, the countdown and questions-left labels stay hidden.
        QVERIFY(!t.get("Label10")->isVisible() && !t.get("Label14")->isVisible());

        t.click("Command1");
        QCOMPARE(t.controls(), pendingRow);
        t.type(QString::number(t.window->question().expectedAnswer()));
        t.click("Command2");
        // Once an answer is judged, grading becomes available, while the next question can still
        // be asked.
        QCOMPARE(t.controls(), readyJudgedRow);

        t.answer(false);
        QCOMPARE(t.controls(), readyJudgedRow);
        // One right answer out of two judged is 50 %: mark 3, shown with Image1_1.
        t.click("Command3");
        QCOMPARE(t.controls(), gradedRow);
        QCOMPARE(t.text("Label8"), QStringLiteral(" 50 %"));
        t.click("Command3"); // again: the same result
        QCOMPARE(t.controls(), gradedRow);
        QCOMPARE(t.text("Label7"), QStringLiteral("МОЖНО ЛУЧШЕ!"));
        QVERIFY(t.get("Image1_1")->isVisible());

        // "Начать заново" returns to the settings and resets both counters and the group title.
        t.click("Command4");
        QCOMPARE(t.controls(), settingsRow);
        QCOMPARE(t.window->state(), State::Settings);
        QCOMPARE(t.text("swTb"), QStringLiteral("0"));
        QCOMPARE(t.text("soTb"), QStringLiteral("0"));
        QCOMPARE(t.get<QGroupBox>("Frame1")->title(), QStringLiteral("вопрос"));
        // the pupil's choice stays; the grade stays on view until the next question
        QVERIFY(t.get<QCheckBox>("umn")->isChecked() && t.get<QRadioButton>("h2")->isChecked());
        QCOMPARE(t.text("Label7"), QStringLiteral("МОЖНО ЛУЧШЕ!"));
        QVERIFY(t.get("Image1_1")->isVisible());
        QVERIFY(t.get("neprav")->isVisible());

        t.click("Command5");
        QCOMPARE(t.controls(), readyRow); // no judged answer in this exercise yet
        t.click("Command1");
        // Numbering starts again from 1; the title holds two spaces before the number.
        QCOMPARE(t.get<QGroupBox>("Frame1")->title(), QStringLiteral("вопрос  1"));
        // Asking the first question of the new exercise clears the grade, verdict and pictures
        // left from the last one.
        QVERIFY(t.text("Label7").isEmpty() && t.text("Label8").isEmpty() && t.text("otwetTb").isEmpty());
        for (const char *gone : {"Image1_0", "Image1_1", "Image1_2", "Image1_3", "prav", "neprav"})
            QVERIFY2(!t.get(gone)->isVisible(), gone);
    }

    // The suite runs under LANG=C.UTF-8, whose own short date reads like "13 Dec 2026": the
    // labels must be written the Russian way whatever the system's locale.
    void dateAndTimeAreWrittenTheRussianWay()
    {
        Trainer t;
        // The date is read both before and after the tick, so a tick across midnight still matches
        // one of them.
        const QDate before = QDate::currentDate();
        t.window->clockTick();
        const QDate after = QDate::currentDate();
        const QString date = t.text("Label3");
        const QString time = t.text("Label6");
        // Any Latin letter would mean a month name from the system locale slipped in.
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        QVERIFY2(!date.contains(latin) && !time.contains(latin), qPrintable(date + u' ' + time));
        // Only the numeric formats dd.MM.yyyy for the date and HH:mm:ss for the time must parse.
        const QDate shown = QDate::fromString(date, QStringLiteral("dd.MM.yyyy"));
        QVERIFY2(shown.isValid() && (shown == before || shown == after), qPrintable(date));
        QVERIFY2(QTime::fromString(time, QStringLiteral("HH:mm:ss")).isValid(), qPrintable(time));
    }

    void startWithoutOperation()
    {
        Trainer t;
        // clo and wih start checked, so these two clicks leave no operation checked.
        t.click("clo");
        t.click("wih");
        testutil::BoxAnswerer boxes;
        // The box is answered with Ok. Starting is refused and the settings stay active.
        boxes.queue(QMessageBox::Ok);
        t.click("Command5");
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.unexpected, 0);
        QCOMPARE(boxes.seen[0].title, QStringLiteral("тренажер"));
        QCOMPARE(boxes.seen[0].text, QStringLiteral("выберите хотя бы одно арифметическое действие"));
        QCOMPARE(boxes.seen[0].icon, QMessageBox::Warning);
        QCOMPARE(boxes.seen[0].buttonTexts, QList<QString>{QStringLiteral("OK")});
        QCOMPARE(t.controls(), settingsRow);
    }

    void settingsBoxes()
    {
        Trainer t;
        auto *list2 = t.get<QComboBox>("List2");
        // Checking Check4 enables Frame4 with the limit lists.
        t.click("Check4");
        QVERIFY(t.get("Frame4")->isEnabled());
        list2->setFocus();
        // Down moves the minutes from the default "5" to the next item, "10".
        QTest::keyClick(list2, Qt::Key_Down);
        QCOMPARE(list2->currentText(), QStringLiteral("10"));
        t.click("Check4");
        QVERIFY(!t.get("Frame4")->isEnabled());
        QCOMPARE(list2->currentText(), QStringLiteral("10")); // kept while disabled

        t.click("Check2");
        QVERIFY(t.get("Label3")->isVisible());
        QCOMPARE(t.text("Label3"), QStringLiteral("Дата")); // until the first tick
        t.click("Check3");
        QVERIFY(t.get("Label6")->isVisible());
        // Called directly, since the timers are frozen.
        t.window->clockTick();
        QVERIFY(t.text("Label3") != QStringLiteral("Дата") && t.text("Label6") != QStringLiteral("время"));
        t.click("Check2");
        QVERIFY(!t.get("Label3")->isVisible());

        // During the exercise the boxes do not respond; the labels keep going.
        t.click("Command5");
        // Check3 is already checked, and this click during the exercise must not clear it.
        t.click("Check3");
        QVERIFY(t.get<QCheckBox>("Check3")->isChecked());
        QVERIFY(t.get("Label6")->isVisible());
    }

    void questionAndVerdict()
    {
        // 132 - 85, then 6 · 7
        Trainer t(scriptedSource({0.3, pick(47, 100), pick(85, 100), 0.6, pick(6, 50), pick(7, 10)}));
        // 0.3 draws a subtraction with answer 47 and subtrahend 85. 0.6 then draws a
        // multiplication, and values after the script come from seed 99.
        t.click("umn");
        t.click("h2");
        t.click("Command5");
        t.click("Command1");
        QCOMPARE(t.get<QGroupBox>("Frame1")->title(), QStringLiteral("вопрос  1"));
        // Operands are shown with a leading space.
        QCOMPARE(t.text("sl1Lb"), QStringLiteral(" 132"));
        QCOMPARE(t.text("Label2"), QStringLiteral("-"));
        QCOMPARE(t.text("sl2Lb"), QStringLiteral(" 85"));
        QCOMPARE(t.text("swTb"), QStringLiteral("0")); // until the answer is judged
        QVERIFY(t.get("resTb")->hasFocus());

        // The leading zero and ".0" are accepted, since the entry is judged by its value.
        t.type(QStringLiteral("047.0"));
        QCOMPARE(t.text("resTb"), QStringLiteral("047.0"));
        t.click("Command2");
        QCOMPARE(t.text("otwetTb"), QStringLiteral("Правильно!"));
        // The verdict field's text colour follows the verdict: green here, red for a wrong answer.
        QCOMPARE(t.get<QLineEdit>("otwetTb")->palette().color(QPalette::Text), QColor(common::colors::verdictGreen));
        QVERIFY(t.get("prav")->isVisible() && !t.get("neprav")->isVisible());
        // swTb counts judged answers, and soTb counts right ones.
        QCOMPARE(t.text("swTb"), QStringLiteral("1"));
        QCOMPARE(t.text("soTb"), QStringLiteral("1"));
        // Judging clears the entry and both operands, but leaves the sign.
        QVERIFY(t.text("resTb").isEmpty() && t.text("sl1Lb").isEmpty() && t.text("sl2Lb").isEmpty());
        QCOMPARE(t.text("Label2"), QStringLiteral("-"));
        // Focus moves to Command1, ready for the next question.
        QVERIFY(t.get("Command1")->hasFocus());

        // 6 is refused at two-digit multiplication; the redraw gives an addition or subtraction
        t.click("Command1");
        QVERIFY(!t.get("prav")->isVisible() && t.text("otwetTb").isEmpty());
        QVERIFY(t.window->question().operation != trainer::Operation::Multiplication
                || t.window->question().operandA > 10);
        // The minus makes the typed number the negative of the expected answer.
        t.type(QStringLiteral("-") + QString::number(t.window->question().expectedAnswer()));
        t.click("Command2");
        QCOMPARE(t.text("otwetTb"), QStringLiteral("Неправильно!"));
        QCOMPARE(t.get<QLineEdit>("otwetTb")->palette().color(QPalette::Text), QColor(common::colors::red));
        QVERIFY(!t.get("prav")->isVisible() && t.get("neprav")->isVisible());
        QCOMPARE(t.text("swTb"), QStringLiteral("2"));
        QCOMPARE(t.text("soTb"), QStringLiteral("1"));
    }

    // An entry without a digit is no answer, even to a question whose answer is 0: the empty
    // one, a lone minus, a minus and a point. The point key on an empty entry writes "0.", which
    // is 0.
    void entryOnAZeroQuestion_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("right");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("emptied with C") << "7C" << false;
        QTest::newRow("minus alone") << "-" << false;
        QTest::newRow("minus and point") << "-." << false;
        QTest::newRow("minus left after C") << "-5C" << false;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("point") << "." << true;
        QTest::newRow("minus zero") << "-0" << true;
        QTest::newRow("one") << "1" << false;
    }
    void entryOnAZeroQuestion()
    {
        QFETCH(QString, keys);
        QFETCH(bool, right);
        // 0.3 draws a subtraction with answer 0 and subtrahend 5, so the question is 5 - 5.
        Trainer t(scriptedSource({0.3, pick(0, 10), pick(5, 10)})); // 5 - 5
        t.click("Command5");
        t.click("Command1");
        // The labels are joined without separators; each operand brings its own leading space.
        QCOMPARE(t.text("sl1Lb") + t.text("Label2") + t.text("sl2Lb"), QStringLiteral(" 5- 5"));
        QCOMPARE(t.window->question().expectedAnswer(), 0LL);
        t.type(keys);
        t.click("Command2");
        QCOMPARE(t.text("otwetTb"), right ? QStringLiteral("Правильно!") : QStringLiteral("Неправильно!"));
        QCOMPARE(t.get("neprav")->isVisible(), !right);
        // A wrong verdict still counts as judged in swTb.
        QCOMPARE(t.text("soTb"), right ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(t.text("swTb"), QStringLiteral("1"));
        QCOMPARE(t.controls(), readyJudgedRow);
    }

    void terminalKeys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("entry");
        QTest::newRow("point on empty") << "." << "0.";
        QTest::newRow("point twice") << "3.." << "3.";
        QTest::newRow("minus only first") << "-7-" << "-7";
        QTest::newRow("eleventh digit ignored") << "12345678901" << "1234567890";
        QTest::newRow("ten digits and a point") << "1234567890." << "1234567890.";
        QTest::newRow("C one at a time") << "1234567890.CC" << "123456789";
        QTest::newRow("C on empty") << "CC" << "";
    }
    void terminalKeys()
    {
        QFETCH(QString, keys);
        QFETCH(QString, entry);
        Trainer t;
        t.click("Command5");
        t.click("Command1");
        t.type(keys);
        auto *field = t.get<QLineEdit>("resTb");
        QCOMPARE(field->text(), entry);

        // The entry is seen whole in the box, whatever its length.
        QStyleOptionFrame option;
        option.initFrom(field);
        option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
        const int room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field).width() - 4;
        QVERIFY(QFontMetrics(field->font()).horizontalAdvance(field->text()) <= room);
        // The box itself keeps its size whatever the entry.
        QCOMPARE(field->size(), QSize(185, 41));
        // Only entries of up to six characters must keep the 24-point font. Longer ones may be
        // drawn smaller so that they fit.
        if (entry.size() <= 6)
            QCOMPARE(field->font().pointSizeF(), 24.0);

        // The physical keyboard types nothing.
        field->setFocus();
        // Typed characters and Backspace reach the field but must leave its text unchanged.
        QTest::keyClicks(field, QStringLiteral("98"));
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), entry);
    }

    void timeRunsOutBeforeAnyQuestion()
    {
        Trainer t;
        // Check4 turns on the limits: questions from List1 (default 10) and minutes from List2
        // (default 5).
        t.click("Check4");
        auto *list2 = t.get<QComboBox>("List2");
        list2->setFocus();
        QTest::keyClick(list2, Qt::Key_Up); // "1" minute
        QCOMPARE(list2->currentText(), QStringLiteral("1"));
        t.click("Command5");
        QCOMPARE(t.controls(), readyRow);
        QVERIFY(t.get<QTimer>("Timer2")->isActive());
        for (const char *shown : {"Label10", "Label12", "Label13", "Label14"})
            QVERIFY2(t.get(shown)->isVisible(), shown);
        // Label13 shows the questions left, and Label14 the seconds left: one minute makes 60.
        QCOMPARE(t.text("Label13"), QStringLiteral("10"));
        QCOMPARE(t.text("Label14"), QStringLiteral("60"));

        testutil::BoxAnswerer boxes;
        // Ticks 1 to 59 only count down, and no box may appear before the time is up.
        for (int tick = 1; tick < 60; ++tick) {
            t.window->countdownTick();
            QCOMPARE(t.text("Label14"), QString::number(60 - tick));
        }
        QVERIFY(boxes.seen.isEmpty());
        boxes.queue(QMessageBox::Ok);
        // The 60th tick reaches 0, shows the box once, stops Timer2 and leaves only grading.
        t.window->countdownTick();
        QCOMPARE(t.text("Label14"), QStringLiteral("0"));
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen[0].title, QStringLiteral("Тренажер"));
        QCOMPARE(boxes.seen[0].text, timeOverText);
        QCOMPARE(boxes.seen[0].icon, QMessageBox::Warning);
        QCOMPARE(t.controls(), limitRow);
        QVERIFY(!t.get<QTimer>("Timer2")->isActive());

        t.window->countdownTick(); // never below 0
        QCOMPARE(t.text("Label14"), QStringLiteral("0"));
        QCOMPARE(t.window->secondsLeft(), 0);
        QCOMPARE(boxes.seen.size(), 1);

        // Nothing was asked, so the grade is 0 %: mark 2, with Image1_0.
        t.click("Command3");
        QCOMPARE(t.text("Label7"), QStringLiteral("ПОПРОБУЙ ЕЩЕ!"));
        QCOMPARE(t.text("Label8"), QStringLiteral(" 0 %"));
        QVERIFY(t.get("Image1_0")->isVisible());
        QCOMPARE(boxes.unexpected, 0);

        t.click("Command4");
        QCOMPARE(t.controls(), settingsRow);
        // Restarting resets the minutes to "5", unlike the operation choice, which stays.
        QCOMPARE(list2->currentText(), QStringLiteral("5"));
        for (const char *hidden : {"Label10", "Label12", "Label13", "Label14"})
            QVERIFY2(!t.get(hidden)->isVisible(), hidden);
    }

    void pendingQuestionOutlivesTheTime()
    {
        Trainer t;
        t.click("Check4");
        auto *list2 = t.get<QComboBox>("List2");
        list2->setFocus();
        QTest::keyClick(list2, Qt::Key_Up);
        t.click("Command5");
        t.click("Command1");
        // Asking a question lowers the questions left from 10 to 9.
        QCOMPARE(t.text("Label13"), QStringLiteral("9"));

        testutil::BoxAnswerer boxes;
        boxes.queue(QMessageBox::Ok);
        // 60 ticks use up the single minute.
        for (int tick = 0; tick < 60; ++tick)
            t.window->countdownTick();
        QCOMPARE(boxes.seen.size(), 1);
        // The question already asked can still be answered after the time is up.
        QCOMPARE(t.controls(), limitPendingRow);

        t.type(QString::number(t.window->question().expectedAnswer()));
        t.click("Command2");
        QCOMPARE(t.text("otwetTb"), QStringLiteral("Правильно!"));
        QCOMPARE(t.text("swTb"), QStringLiteral("1"));
        // Judging it leaves only grading, and no second box appears.
        QCOMPARE(t.controls(), limitRow);
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.unexpected, 0);
    }

    void questionsRunOutFirst()
    {
        Trainer t;
        t.click("Check4");
        auto *list1 = t.get<QComboBox>("List1");
        list1->setFocus();
        // Up moves from the default "10" to "5".
        QTest::keyClick(list1, Qt::Key_Up); // "5" questions
        QCOMPARE(list1->currentText(), QStringLiteral("5"));
        t.click("Command5");

        testutil::BoxAnswerer boxes;
        for (int i = 0; i < 4; ++i)
            t.answer(true);
        // One tick, so 299 of the default 300 seconds remain.
        t.window->countdownTick();
        QCOMPARE(t.controls(), readyJudgedRow);
        boxes.queue(QMessageBox::Ok);
        // The fifth judged answer uses up the questions and shows the box at once.
        t.answer(false);
        QCOMPARE(t.text("Label13"), QStringLiteral("0"));
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen[0].title, QStringLiteral("Тренажер"));
        QCOMPARE(boxes.seen[0].text, questionsOverText);
        QCOMPARE(t.controls(), limitRow);

        // the countdown goes on and still says when the time is over
        QVERIFY(t.get<QTimer>("Timer2")->isActive());
        boxes.queue(QMessageBox::Ok);
        // 299 more ticks bring the total to 300, the whole five minutes.
        for (int tick = 1; tick < 300; ++tick)
            t.window->countdownTick();
        QCOMPARE(t.text("Label14"), QStringLiteral("0"));
        // The time-over box still appears, even though the questions ran out first.
        QCOMPARE(boxes.seen.size(), 2);
        QCOMPARE(boxes.seen[1].text, timeOverText);
        QCOMPARE(t.controls(), limitRow);

        t.click("Command3");
        QCOMPARE(t.text("Label7"), QStringLiteral("ХОРОШАЯ РАБОТА!")); // 4 of 5
        QCOMPARE(t.text("Label8"), QStringLiteral(" 80 %"));
        QCOMPARE(boxes.unexpected, 0);
    }

    void timedGradeCountsUnaskedQuestions()
    {
        Trainer t;
        t.click("Check4");
        t.click("Command5");
        // With the default limits of 10 questions and 5 minutes, only 4 questions are asked.
        for (int i = 0; i < 4; ++i)
            t.answer(true);
        t.window->countdownTick();
        // The timed grade divides by the 10 allowed questions, not the 4 asked: 40 %, mark 2.
        t.click("Command3");
        QCOMPARE(t.text("Label7"), QStringLiteral("ПОПРОБУЙ ЕЩЕ!"));
        QCOMPARE(t.text("Label8"), QStringLiteral(" 40 %"));
        QVERIFY(t.get("Image1_0")->isVisible());
        // Grading stops the countdown, so a later tick leaves the seconds shown unchanged.
        QVERIFY(!t.get<QTimer>("Timer2")->isActive());
        const QString left = t.text("Label14");
        t.window->countdownTick();
        QCOMPARE(t.text("Label14"), left);
    }

    void untimedGrades_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<int>("picture");
        // Without limits the grade divides by the questions asked. picture is the index of the one
        // Image1_ label that shows.
        QTest::newRow("5 of 8") << 5 << 8 << "МОЖНО ЛУЧШЕ!" << " 62 %" << 1;
        QTest::newRow("7 of 8") << 7 << 8 << "ХОРОШАЯ РАБОТА!" << " 88 %" << 2;
        QTest::newRow("9 of 10") << 9 << 10 << "ОТЛИЧНАЯ РАБОТА!" << " 90 %" << 3;
        // 50 of 101 is 49.5 %, shown as " 50 %" but with mark 2 and picture 0.
        QTest::newRow("50 of 101") << 50 << 101 << "ПОПРОБУЙ ЕЩЕ!" << " 50 %" << 0;
    }
    void untimedGrades()
    {
        QFETCH(int, right);
        QFETCH(int, asked);
        QFETCH(QString, phrase);
        QFETCH(QString, percent);
        QFETCH(int, picture);
        Trainer t;
        t.click("Command5");
        // The first right answers are right, and the rest wrong.
        for (int i = 0; i < asked; ++i)
            t.answer(i < right);
        QCOMPARE(t.text("swTb"), QString::number(asked));
        QCOMPARE(t.text("soTb"), QString::number(right));
        t.click("Command3");
        QCOMPARE(t.text("Label7"), phrase);
        QCOMPARE(t.text("Label8"), percent);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(t.get(qPrintable(QStringLiteral("Image1_%1").arg(i)))->isVisible(), i == picture);
    }

    void closeQuestion()
    {
        shell::Launcher launcher;
        // QPointer turns null once the window is deleted, which later shows that the close really
        // happened.
        QPointer<QWidget> opened = launcher.open(shell::WindowKind::Trainer);
        auto *w = qobject_cast<TrainerWindow *>(opened.data());
        QVERIFY(w);
        // The launcher's window has the same timers, so they are frozen the same way.
        Trainer::freezeClocks(w);
        const auto button = [w](const char *name) { return w->findChild<QWidget *>(QString::fromLatin1(name)); };
        testutil::click(button("Check4"));
        testutil::click(button("Command5"));
        testutil::click(button("Command1"));
        // A half-typed answer that must survive a refused close.
        testutil::click(button("calk1_3"));
        // One tick, so 299 seconds remain.
        w->countdownTick();
        const long long expected = w->question().expectedAnswer();

        testutil::BoxAnswerer boxes;
        // Answering No keeps the window: close() returns false and the QPointer still holds it.
        boxes.queue(QMessageBox::No);
        QVERIFY(!w->close());
        QVERIFY(opened);
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen[0].title, QStringLiteral("Тренажер"));
        QCOMPARE(boxes.seen[0].text, QStringLiteral("Завершить работу с программой?"));
        QCOMPARE(boxes.seen[0].icon, QMessageBox::Warning);
        QCOMPARE(boxes.seen[0].buttonTexts.size(), 2);
        // Yes is the default button.
        QCOMPARE(boxes.seen[0].defaultButtonText, QStringLiteral("Да"));
        QCOMPARE(w->state(), State::QuestionPending);
        QCOMPARE(w->question().expectedAnswer(), expected);
        QCOMPARE(qobject_cast<QLineEdit *>(button("resTb"))->text(), QStringLiteral("3"));
        QVERIFY(w->findChild<QTimer *>(QStringLiteral("Timer2"))->isActive());
        // The countdown keeps running after the refusal.
        QCOMPARE(w->secondsLeft(), 299);
        w->countdownTick();
        QCOMPARE(w->secondsLeft(), 298);

        // Opening it again from the menu brings the same window, unchanged.
        QCOMPARE(launcher.open(shell::WindowKind::Trainer), w);
        QCOMPARE(w->question().expectedAnswer(), expected);

        // "&Выход" on the menu bar asks the same question; Yes closes the window.
        boxes.queue(QMessageBox::Yes);
        QMenuBar *bar = w->menuBar();
        // Clicks the centre of the menu bar's only action, "&Выход".
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(bar->actions().first()).center());
        // QTRY_VERIFY spins the event loop until the second box has been shown.
        QTRY_VERIFY(boxes.seen.size() == 2);
        QCOMPARE(boxes.seen[1].title, QStringLiteral("Тренажер"));
        // The closed window goes through deferred deletion. Flushing the DeferredDelete events
        // lets the QPointer turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!opened);
        QCOMPARE(boxes.unexpected, 0);

        // After the close, the launcher builds a new window with every default back.
        auto *fresh = qobject_cast<TrainerWindow *>(launcher.open(shell::WindowKind::Trainer));
        QVERIFY(fresh);
        QCOMPARE(fresh->state(), State::Settings);
        QVERIFY(!fresh->findChild<QCheckBox *>(QStringLiteral("Check4"))->isChecked());
        QVERIFY(!fresh->findChild<QTimer *>(QStringLiteral("Timer2"))->isActive());
        QCOMPARE(fresh->findChild<QLineEdit *>(QStringLiteral("swTb"))->text(), QStringLiteral("0"));
        QCOMPARE(fresh->findChild<QGroupBox *>(QStringLiteral("Frame1"))->title(), QStringLiteral("вопрос"));
        QVERIFY(!fresh->findChild<QWidget *>(QStringLiteral("Label14"))->isVisible());
    }
};

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TestTrainerWindow)
#include "tst_trainerwindow.moc"
