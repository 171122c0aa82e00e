// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "cards/cardwindow.h"
#include "ui/fittext.h"
#include "cards/taskcard.h"
#include "common/colors.h"
#include "testutil.h"

#include <climits>
#include <cmath>

using cards::CardWindow;

namespace {

// Indexed by field number and used only in failure messages. Slots 0 and 1 are null because the
// fields are numbered from 2, and slot 13 names the scratch line.
const char *const kFieldNames[] = {nullptr,         nullptr,         "txtRechenie11", "txtRechenie12", "txtRechenie13",
                                   "txtOtvet1",     "txtProverka1",  "txtRechenie21", "txtRechenie22", "txtRechenie23",
                                   "txtOtvet2",     "txtProverka2",  "txtOtvet3",     "txtChernovik"};

// Reads the colour of the WindowText role, which the verdict tests compare with the green and red
// constants.
QColor textColour(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

// Reads the Window role, which is the fill behind verdict labels that have autoFillBackground set.
QColor backgroundColour(const QWidget *w)
{
    return w->palette().color(QPalette::Window);
}

// The same colour constants the window uses, so colour checks compare exact values.
const QColor kGreen(common::colors::green);
const QColor kRed(common::colors::red);

} // namespace

class TestCardWindow : public QObject
{
    Q_OBJECT

private:
    // A guarded pointer, so it becomes null when the window deletes itself after a "yes" to the
    // close question. cleanup then deletes nothing.
    QPointer<CardWindow> w;

    // Finds a descendant by object name. A missing name aborts the whole run with qFatal, so tests
    // never go on with a null control.
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        T *found = w->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QLineEdit *field(int number) const { return w->field(number); }

    // Clicks the keypad key that writes `c` (or "C", "tab").
    void press(const QString &caption)
    {
        // Searches only the buttons inside the Frame1 group box. A caption therefore matches a
        // keypad key and nothing else, and a disabled key fails the check instead of being
        // clicked.
        const auto buttons = child<QGroupBox>("Frame1")->findChildren<QPushButton *>();
        for (QPushButton *b : buttons) {
            if (b->text() == caption) {
                QVERIFY2(b->isEnabled(), qPrintable(caption));
                testutil::click(b);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no key ") + caption));
    }
    // Presses one key per character, so every character must be a key caption. "x=36" presses x,
    // =, 3 and 6 in turn.
    void type(const QString &text)
    {
        for (QChar c : text)
            press(QString(c));
    }
    // Clicks a field, then writes the line with the keypad.
    void write(int number, const QString &text)
    {
        testutil::click(field(number));
        QCOMPARE(w->activeField(), number);
        type(text);
    }
    void load(int number)
    {
        // Picks the card in the selector and then presses the load button. Choosing a card alone
        // loads nothing.
        child<QComboBox>("cboKart")->setCurrentIndex(number - 1);
        testutil::click(child("cmdChance"));
    }
    void check() { testutil::click(child("cmdRezult")); }

private slots:
    // Sets up the application once, before any window is built.
    void initTestCase() { testutil::initApp(); }

    // Each test gets a fresh window. Waiting until it is exposed and active lets mouse clicks and
    // focus checks behave as they would for a user.
    void init()
    {
        w = new CardWindow;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    void cleanup() { delete w; }

    // Before any card is loaded, only the scratch line, the problem box and the selector controls
    // accept input. The keypad, tab and check buttons are disabled, and the answer labels are
    // hidden.
    void opensWithoutACard()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Математика 3 класс. Задачи и уравнения."));
        QCOMPARE(w->size(), QSize(800, 600));
        QCOMPARE(w->state(), CardWindow::State::NoCard);
        QCOMPARE(w->activeField(), 0);
        QVERIFY(!w->clockRunning());

        auto *selector = child<QComboBox>("cboKart");
        QVERIFY(!selector->isEditable());
        // The selector lists 100 cards, each number preceded by a blank, and starts with nothing
        // selected.
        QCOMPARE(selector->count(), 100);
        QCOMPARE(selector->itemText(0), QStringLiteral(" 1"));
        QCOMPARE(selector->itemText(6), QStringLiteral(" 7"));
        QCOMPARE(selector->itemText(99), QStringLiteral(" 100"));
        QCOMPARE(selector->currentIndex(), -1);
        QVERIFY(selector->isVisible() && child("cmdChance")->isVisible() && child("lblTop")->isVisible());
        // The time line and the score start as one space each.
        QCOMPARE(child<QLabel>("lblTime2")->text(), QStringLiteral(" "));
        QCOMPARE(child<QLabel>("lblball")->text(), QStringLiteral(" "));

        for (int n = 2; n <= 12; ++n)
            QVERIFY2(!field(n)->isEnabled(), kFieldNames[n]);
        QVERIFY(field(13)->isEnabled());
        QVERIFY(child("txtZadacha")->isEnabled());
        QVERIFY(!child("txtUravnenie1")->isEnabled() && !child("txtUravnenie2")->isEnabled());
        for (QAbstractButton *key : w->characterKeys()->buttons())
            QVERIFY(!key->isEnabled());
        QVERIFY(!child("cmdDigbackspace")->isEnabled() && !child("cmdDigtab")->isEnabled());
        QVERIFY(!child("cmdRezult")->isEnabled());
        QVERIFY(!child("lbl7")->isVisible());
        for (const char *hidden : {"lblRechenie11", "lblProverka2", "lblOtvetur1", "lblPravOtvet3", "lblOtvet3"})
            QVERIFY2(!child(hidden)->isVisible(), hidden);

        // Only the scratch line takes a click; the disabled fields raise none.
        testutil::click(field(2));
        QCOMPARE(w->activeField(), 0);
        testutil::click(field(13));
        QCOMPARE(w->activeField(), 13);
    }

    // Expected position, size, point size and boldness of each control, in window coordinates.
    void controlsStandWhereTheFormSays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<bool>("bold");
        const auto row = [](const char *name, int x, int y, int width, int height, qreal points, bool bold) {
            QTest::newRow(name) << QString::fromLatin1(name) << QRect(x, y, width, height) << points << bold;
        };
        row("lblTop", 48, 0, 729, 25, 18, true);
        row("cboKart", 8, 32, 97, 35, 18, true);
        row("cmdChance", 112, 32, 129, 33, 18, true);
        row("lbl7", 272, 32, 273, 25, 18, true);
        row("lblTime", 552, 32, 233, 25, 14.25, true);
        row("txtUravnenie1", 8, 104, 233, 35, 18, true);
        row("txtUravnenie2", 408, 104, 233, 35, 18, true);
        row("lblUravnenie2", 640, 112, 153, 33, 14.25, false);
        row("txtRechenie11", 8, 144, 233, 35, 18, true);
        row("txtOtvet1", 8, 264, 233, 35, 18, true);
        row("txtProverka1", 8, 312, 233, 35, 18, true);
        row("txtProverka2", 408, 312, 233, 35, 18, true);
        row("lblRechenie11", 240, 152, 153, 33, 14.25, false);
        row("lblProverka2", 640, 320, 153, 33, 14.25, false);
        row("Line1", 8, 303, 393, 3, 10, false);
        row("Line2", 408, 303, 385, 3, 10, false);
        row("lblOtvetur1", 16, 352, 177, 17, 14.25, false);
        row("lblOtvetUr2", 424, 352, 177, 17, 14.25, false);
        row("lblPravOtvet1", 224, 352, 193, 25, 18, true);
        row("lblPravOtvet2", 608, 352, 177, 25, 18, true);
        row("txtZadacha", 8, 416, 353, 115, 14.25, false);
        row("txtOtvet3", 112, 536, 73, 30, 14.25, true);
        row("lblOtvet3", 200, 536, 153, 57, 14.25, false);
        row("lblPravOtvet3", 8, 568, 169, 25, 18, true);
        row("txtChernovik", 368, 384, 249, 29, 14.25, true);
        row("Frame1", 368, 416, 249, 185, 9.75, true);
        row("cmdDig_7", 376, 440, 41, 33, 14.25, true);
        row("cmdDig_13", 568, 440, 41, 33, 14.25, true);
        row("cmdDig_15", 568, 480, 41, 33, 14.25, true);
        row("cmdDig_16", 520, 520, 41, 33, 14.25, true);
        row("cmdDig_0", 376, 560, 41, 33, 14.25, true);
        row("cmdDig_11", 472, 560, 41, 33, 14.25, true);
        row("cmdDigbackspace", 520, 560, 41, 33, 18, true);
        row("cmdDigtab", 568, 560, 41, 33, 12, true);
        row("lblTime2", 648, 400, 113, 105, 14.25, true);
        row("lblball", 640, 520, 137, 25, 15.75, true);
        row("cmdRezult", 632, 560, 153, 33, 18, true);
    }
    void controlsStandWhereTheFormSays()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(qreal, points);
        QFETCH(bool, bold);
        auto *control = w->findChild<QWidget *>(name);
        QVERIFY(control);
        // Maps the control's origin into the window, so controls nested inside Frame1 are compared
        // in the same coordinates as the rest.
        const QRect inWindow(control->mapTo(w.data(), QPoint(0, 0)), control->size());
        QCOMPARE(inWindow, geometry);
        // A FitLineEdit may shrink its font to fit, so its base font is compared instead of the
        // current one.
        if (auto *edit = qobject_cast<gui::FitLineEdit *>(control))
            QCOMPARE(edit->baseFont().pointSizeF(), points);
        else
            QCOMPARE(control->font().pointSizeF(), points);
        QCOMPARE(control->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(control->font().bold(), bold);
    }

    // The group holds exactly 18 keys whose ids match the caption order. The C and tab keys sit
    // outside the group.
    void keypadCaptionsAndIndexes()
    {
        const QString captions = QString::fromUtf16(u"0123456789():·-+x=");
        QButtonGroup *keys = w->characterKeys();
        QCOMPARE(keys->buttons().size(), 18);
        for (int i = 0; i < 18; ++i)
            QCOMPARE(keys->button(i)->text(), QString(captions.at(i)));
        QCOMPARE(child<QPushButton>("cmdDigbackspace")->text(), QStringLiteral("C"));
        QCOMPARE(child<QPushButton>("cmdDigtab")->text(), QStringLiteral("tab"));
    }

    // With nothing selected, pressing load gives card 1. The selector and title hide, the card
    // label shows, the clock starts at zero, and field 2 takes focus.
    void loadingWithoutAChoiceGivesCardOne()
    {
        testutil::click(child("cmdChance"));
        QCOMPARE(w->state(), CardWindow::State::InProgress);
        QCOMPARE(child<QLabel>("lbl7")->text(), QStringLiteral("карточка № 1"));
        QVERIFY(child("lbl7")->isVisible());
        QVERIFY(!child("lblTop")->isVisible());
        QVERIFY(!child("cboKart")->isVisible() && !child("cmdChance")->isVisible());
        QCOMPARE(child<QLineEdit>("txtUravnenie1")->text(), QString::fromUtf16(u"15·(x:6)=90"));
        QCOMPARE(child<QLineEdit>("txtUravnenie2")->text(), QString::fromUtf16(u"(92:x)·19=76"));
        QCOMPARE(child<QPlainTextEdit>("txtZadacha")->toPlainText(), cards::cardBank(1).problemText);
        QCOMPARE(w->expectedLabel(4)->text(), QString::fromUtf16(u"x=6·6"));
        QCOMPARE(w->expectedLabel(11)->text(), QString::fromUtf16(u"(92:23)·19=76"));
        // The expected lines are filled in at load time but stay hidden until the card is checked.
        QVERIFY(!w->expectedLabel(4)->isVisible());
        QCOMPARE(w->activeField(), 2);
        QCOMPARE(w->focusWidget(), field(2));
        QVERIFY(w->clockRunning());
        QCOMPARE(w->elapsedSeconds(), 0);
        for (int n = 2; n <= 13; ++n)
            QVERIFY(field(n)->isEnabled() && field(n)->text().isEmpty());
        for (QAbstractButton *key : w->characterKeys()->buttons())
            QVERIFY(key->isEnabled());
        QVERIFY(child("cmdRezult")->isEnabled());
    }

    // Card 100 is selector index 99.
    void loadingTheLastCard()
    {
        load(100);
        QCOMPARE(child<QLabel>("lbl7")->text(), QStringLiteral("карточка № 100"));
        QCOMPARE(child<QLineEdit>("txtUravnenie1")->text(), QStringLiteral("36-(96:x)=30"));
        QCOMPARE(w->expectedLabel(6)->text(), QStringLiteral("36-(96:16)=30"));
    }

    // Changing the selection alone leaves the window without a card and the clock stopped.
    void choosingWithoutPressingLoadsNothing()
    {
        child<QComboBox>("cboKart")->setCurrentIndex(41);
        QCOMPARE(w->state(), CardWindow::State::NoCard);
        QVERIFY(child<QLineEdit>("txtUravnenie1")->text().isEmpty());
        QVERIFY(!w->clockRunning());
    }

    // Each row writes "before" through the keypad, so the field limits already apply, then presses
    // the extra keys. The full step line is 17 characters, so "7" and "x" are ignored. The answer
    // field accepts any key up to five characters. "12" followed by three C presses empties the
    // line, and the third C has nothing to remove, so "7" leaves just "7".
    void keypadWritesIntoTheActiveField_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("before"); // put in by the keypad
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("after");
        const QString full = QString::fromUtf16(u"(420-380)·50=2000");
        QTest::newRow("append") << 2 << QStringLiteral("x:6=9") << QStringList{"0", ":", "1", "5"}
                                << QStringLiteral("x:6=90:15");
        QTest::newRow("full step line") << 6 << full << QStringList{"7", "x"} << full;
        QTest::newRow("full answer box") << 12 << QStringLiteral("48000") << QStringList{"1"} << QStringLiteral("48000");
        QTest::newRow("answer box takes any key") << 12 << QStringLiteral("4") << QStringList{"x", "("}
                                                  << QStringLiteral("4x(");
        QTest::newRow("long scratch line") << 13 << QString(20, u'9') << QStringList{"+", "1"}
                                           << QString(20, u'9') + QStringLiteral("+1");
        QTest::newRow("C removes the last") << 5 << QStringLiteral("x=366") << QStringList{"C"}
                                            << QStringLiteral("x=36");
        QTest::newRow("C then a key") << 11 << QStringLiteral("12") << QStringList{"C", "C", "C", "7"}
                                      << QStringLiteral("7");
    }
    void keypadWritesIntoTheActiveField()
    {
        QFETCH(int, number);
        QFETCH(QString, before);
        QFETCH(QStringList, keys);
        QFETCH(QString, after);
        testutil::click(child("cmdChance"));
        write(number, before);
        QCOMPARE(field(number)->text(), before);
        for (const QString &key : keys)
            press(key);
        QCOMPARE(field(number)->text(), after);
        // After any key the cursor sits at the end of the line and focus returns to the field.
        QCOMPARE(field(number)->cursorPosition(), after.size());
        QCOMPARE(w->focusWidget(), field(number));
        QCOMPARE(w->activeField(), number);
    }

    void keysActAtTheEndAfterAClickInTheMiddle()
    {
        testutil::click(child("cmdChance"));
        write(3, QStringLiteral("x:6=6"));
        QLineEdit *line = field(3);
        // A click near the left edge puts the cursor near the start. The keypad still appends at
        // the end, and the cursor jumps to 6.
        QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(8, line->height() / 2));
        QVERIFY(line->cursorPosition() < 2);
        press(QStringLiteral("1"));
        QCOMPARE(line->text(), QStringLiteral("x:6=61"));
        QCOMPARE(line->cursorPosition(), 6);
        QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(8, line->height() / 2));
        press(QStringLiteral("C"));
        QCOMPARE(line->text(), QStringLiteral("x:6=6"));
        QCOMPARE(line->cursorPosition(), 5);
    }

    // C on an empty field leaves focus on the C button itself, while the active field stays 7.
    void correctionOnAnEmptyFieldLeavesTheFocus()
    {
        testutil::click(child("cmdChance"));
        testutil::click(field(7));
        press(QStringLiteral("C"));
        QVERIFY(field(7)->text().isEmpty());
        QCOMPARE(w->focusWidget(), child("cmdDigbackspace"));
        QCOMPARE(w->activeField(), 7);
    }

    // Starting from field 2, tab visits fields 3 to 13 and then wraps to 2. Focus moves with it,
    // and the next key writes into the field tab reached.
    void tabCyclesThroughTheFields()
    {
        testutil::click(child("cmdChance"));
        for (int expected : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 2, 3}) {
            press(QStringLiteral("tab"));
            QCOMPARE(w->activeField(), expected);
            QCOMPARE(w->focusWidget(), field(expected));
        }
        // The keys write into the field that tab reached.
        press(QStringLiteral("8"));
        QCOMPARE(field(3)->text(), QStringLiteral("8"));
        QVERIFY(field(2)->text().isEmpty());
    }

    // Only field 5 takes typing from the keyboard, including Backspace, which turns "x=12" into
    // "x=1". Every other field, the equation line and the problem box stay unchanged.
    void keyboardWritesOnlyTheFirstAnswerLine()
    {
        testutil::click(child("cmdChance"));
        for (int n = 2; n <= 13; ++n) {
            testutil::click(field(n));
            QTest::keyClicks(field(n), QStringLiteral("x=12"));
            QTest::keyClick(field(n), Qt::Key_Backspace);
        }
        for (int n = 2; n <= 13; ++n) {
            if (n == 5)
                QCOMPARE(field(n)->text(), QStringLiteral("x=1"));
            else
                QVERIFY2(field(n)->text().isEmpty(), kFieldNames[n]);
        }
        for (const char *box : {"txtUravnenie1", "txtZadacha"}) {
            testutil::click(child(box));
            QTest::keyClicks(child(box), QStringLiteral("7"));
        }
        QCOMPARE(child<QLineEdit>("txtUravnenie1")->text(), QString::fromUtf16(u"15·(x:6)=90"));
        QCOMPARE(child<QPlainTextEdit>("txtZadacha")->toPlainText(), cards::cardBank(1).problemText);

        // Typing stops at 17 characters, and the keypad goes on after what was typed.
        testutil::click(field(5));
        // Field 5 holds "x=1", so twenty 5s stop at 17 characters: three plus fourteen 5s. C
        // leaves 16, and x brings it back to 17, ending in thirteen 5s and then x.
        QTest::keyClicks(field(5), QString(20, u'5'));
        QCOMPARE(field(5)->text().size(), 17);
        press(QStringLiteral("C"));
        QCOMPARE(field(5)->text().size(), 16);
        press(QStringLiteral("x"));
        QCOMPARE(field(5)->text(), QStringLiteral("x=1") + QString(12, u'5') + u'5' + u'x');
    }

    // The length limits also cut text set directly, even before a card is loaded: 17 characters
    // for fields 2 to 11, five for field 12, and none for field 13.
    void fieldsCutTextPutInAnyWay()
    {
        for (int n = 2; n <= 11; ++n) {
            field(n)->setText(QString(30, u'1'));
            QCOMPARE(field(n)->text().size(), 17);
        }
        field(12)->setText(QStringLiteral("1234567"));
        QCOMPARE(field(12)->text(), QStringLiteral("12345"));
        field(13)->setText(QString(1000, u'1'));
        QCOMPARE(field(13)->text().size(), 1000);
        QCOMPARE(field(13)->maxLength(), INT_MAX);
    }

    // Each list is indexed by field minus 2. Only fields 5, 10 and 12 decide the three verdicts
    // and the score. The per-line flags compare each of fields 2 to 11 with its expected line, so
    // wrong steps with right answers still score 100% but show red lines.
    void checkScoresTheThreeAnswers_data()
    {
        QTest::addColumn<QStringList>("lines"); // fields 2..12 of card 1
        QTest::addColumn<QString>("score");
        QTest::addColumn<QList<bool>>("verdicts");  // equation 1, equation 2, problem
        QTest::addColumn<QList<bool>>("expected");  // the ten expected lines, fields 2..11
        const auto t = [](const char16_t *s) { return QString::fromUtf16(s); };
        const QStringList right{t(u"x:6=90:15"), t(u"x:6=6"), t(u"x=6·6"), t(u"x=36"), t(u"15·(36:6)=90"),
                                t(u"92:x=76:19"), t(u"92:x=4"), t(u"x=92:4"), t(u"x=23"), t(u"(92:23)·19=76"),
                                t(u"32")};
        const QList<bool> allTen(10, true);
        const QList<bool> noneOfTen(10, false);
        QTest::newRow("all right") << right << "100%" << QList<bool>{true, true, true} << allTen;
        QTest::newRow("all empty") << QStringList(11, QString()) << "0%" << QList<bool>{false, false, false}
                                   << noneOfTen;
        QStringList wrongSteps = right;
        wrongSteps[0] = t(u"x:6=15:90");
        wrongSteps[6] = t(u"92:x=5");
        wrongSteps[9] = t(u"(92:23)·19=77");
        QTest::newRow("right answers, wrong steps")
            << wrongSteps << "100%" << QList<bool>{true, true, true}
            << QList<bool>{false, true, true, true, true, true, false, true, true, false};
        QStringList onlyOne(11, QString());
        onlyOne[3] = t(u"x=36");
        QTest::newRow("only equation 1") << onlyOne << "35%" << QList<bool>{true, false, false}
                                         << QList<bool>{false, false, false, true, false,
                                                        false, false, false, false, false};
        QStringList oneAndProblem = onlyOne;
        oneAndProblem[10] = t(u"32");
        QTest::newRow("equation 1 and the problem") << oneAndProblem << "65%" << QList<bool>{true, false, true}
                                                    << QList<bool>{false, false, false, true, false,
                                                                   false, false, false, false, false};
        QStringList numberAlone = right;
        // "36" without "x=" makes equation 1 wrong and only field 5's flag false. Two right
        // answers give 65%.
        numberAlone[3] = t(u"36");
        QTest::newRow("number without x=")
            << numberAlone << "65%" << QList<bool>{false, true, true}
            << QList<bool>{true, true, true, false, true, true, true, true, true, true};
    }
    void checkScoresTheThreeAnswers()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, score);
        QFETCH(QList<bool>, verdicts);
        QFETCH(QList<bool>, expected);
        testutil::click(child("cmdChance"));
        for (int n = 2; n <= 12; ++n) {
            if (!lines[n - 2].isEmpty())
                write(n, lines[n - 2]);
        }
        // The scratch line is filled only to show that it plays no part in the score.
        write(13, QStringLiteral("36:6"));
        // 125 ticks make 2 minutes 5 seconds in the final report.
        for (int i = 0; i < 125; ++i)
            w->tick();
        check();

        QCOMPARE(child<QLabel>("lblball")->text(), score);
        const char *verdictLabels[] = {"lblPravOtvet1", "lblPravOtvet2", "lblPravOtvet3"};
        for (int i = 0; i < 3; ++i) {
            auto *label = child<QLabel>(verdictLabels[i]);
            QVERIFY(label->isVisible());
            QCOMPARE(label->text(), verdicts[i] ? QStringLiteral("правильно") : QStringLiteral("неправильно"));
            QCOMPARE(backgroundColour(label), verdicts[i] ? kGreen : kRed);
            QVERIFY(label->autoFillBackground());
        }
        QCOMPARE(child<QLabel>("lblOtvetur1")->text(), QStringLiteral("Ответ: x=36"));
        QCOMPARE(textColour(child("lblOtvetur1")), verdicts[0] ? kGreen : kRed);
        QCOMPARE(child<QLabel>("lblOtvetUr2")->text(), QStringLiteral("Ответ: x=23"));
        QCOMPARE(textColour(child("lblOtvetUr2")), verdicts[1] ? kGreen : kRed);
        QCOMPARE(child<QLabel>("lblOtvet3")->text(), QStringLiteral("правильный ответ  32"));
        QCOMPARE(textColour(child("lblOtvet3")), verdicts[2] ? kGreen : kRed);
        for (int n = 2; n <= 11; ++n) {
            QVERIFY(w->expectedLabel(n)->isVisible());
            QCOMPARE(textColour(w->expectedLabel(n)), expected[n - 2] ? kGreen : kRed);
        }
        for (const char *shown : {"lblUravnenie1", "lblUravnenie2", "lblOtvetur1", "lblOtvetUr2", "lblOtvet3"})
            QVERIFY2(child(shown)->isVisible(), shown);
        // After checking, the card's worked solution is appended to the problem text.
        QCOMPARE(child<QPlainTextEdit>("txtZadacha")->toPlainText(),
                 cards::cardBank(1).problemText + cards::cardBank(1).solutionText);

        // The card is reviewed: the pupil's lines stay, nothing can be written, another card can be chosen.
        QCOMPARE(w->state(), CardWindow::State::Reviewed);
        for (int n = 2; n <= 12; ++n) {
            QVERIFY(!field(n)->isEnabled());
            QCOMPARE(field(n)->text(), lines[n - 2]);
        }
        // After review, only the scratch line and the problem box remain enabled. The selector and
        // load button come back, and the clock stops with its line cleared.
        QVERIFY(field(13)->isEnabled() && child("txtZadacha")->isEnabled());
        QVERIFY(!child("cmdRezult")->isEnabled() && !child("cmdDigtab")->isEnabled());
        QVERIFY(child("cboKart")->isVisible() && child("cmdChance")->isVisible());
        QVERIFY(!w->clockRunning());
        QCOMPARE(child<QLabel>("lblTime")->text(), QString());
        QCOMPARE(child<QLabel>("lblTime2")->text(), QStringLiteral("выполнено за  2 мин. 5 сек."));
    }

    // The keyboard lets field 5 take a capital X, but the judgement is exact, so the answer is
    // wrong and the score is 0%.
    void capitalXTypedOnTheKeyboardIsWrong()
    {
        testutil::click(child("cmdChance"));
        testutil::click(field(5));
        QTest::keyClicks(field(5), QStringLiteral("X=36"));
        QCOMPARE(field(5)->text(), QStringLiteral("X=36"));
        check();
        QCOMPARE(child<QLabel>("lblPravOtvet1")->text(), QStringLiteral("неправильно"));
        QCOMPARE(child<QLabel>("lblball")->text(), QStringLiteral("0%"));
    }

    // Each tick adds one second. The clock shows minutes and seconds after a leading blank and
    // does not roll over into hours: 3600 ticks read 60 minutes.
    void clockCountsWholeSeconds()
    {
        testutil::click(child("cmdChance"));
        auto *clock = child<QLabel>("lblTime");
        QCOMPARE(clock->text(), QString());
        for (int i = 0; i < 59; ++i)
            w->tick();
        QCOMPARE(clock->text(), QStringLiteral(" 0 мин. 59 сек."));
        w->tick();
        QCOMPARE(clock->text(), QStringLiteral(" 1 мин. 0 сек."));
        for (int i = 60; i < 3600; ++i)
            w->tick();
        QCOMPARE(clock->text(), QStringLiteral(" 60 мин. 0 сек."));
        QCOMPARE(w->elapsedSeconds(), 3600);
        // One more tick before checking makes the report 60 minutes 1 second, and checking clears
        // the running clock line.
        w->tick();
        check();
        QCOMPARE(clock->text(), QString());
        QCOMPARE(child<QLabel>("lblTime2")->text(), QStringLiteral("выполнено за  60 мин. 1 сек."));
    }

    // The time reported is this card's, even when the check comes before its first tick and
    // the card before it took a while.
    void checkReportsThisCardsTime()
    {
        // Checking before any tick reports zero. Loading card 3 after card 2 took 67 seconds also
        // reports zero, so each load resets the count.
        testutil::click(child("cmdChance"));
        check();
        QCOMPARE(child<QLabel>("lblTime2")->text(), QStringLiteral("выполнено за  0 мин. 0 сек."));

        load(2);
        for (int i = 0; i < 67; ++i)
            w->tick();
        check();
        QCOMPARE(child<QLabel>("lblTime2")->text(), QStringLiteral("выполнено за  1 мин. 7 сек."));

        load(3);
        check();
        QCOMPARE(child<QLabel>("lblTime2")->text(), QStringLiteral("выполнено за  0 мин. 0 сек."));
    }

    // A checked card that is loaded again, even with the selector unchanged, starts from scratch.
    // Fields are emptied and re-enabled, every answer label is hidden, and the score and time
    // lines become empty rather than a blank.
    void reloadingWipesThePreviousAttempt()
    {
        load(33);
        write(5, QStringLiteral("x=5"));
        write(12, QStringLiteral("8"));
        write(13, QStringLiteral("24:3"));
        for (int i = 0; i < 70; ++i)
            w->tick();
        check();
        QCOMPARE(child<QLabel>("lblball")->text(), QStringLiteral("65%"));

        testutil::click(child("cmdChance")); // the selector still says 33
        QCOMPARE(w->state(), CardWindow::State::InProgress);
        QCOMPARE(child<QLabel>("lbl7")->text(), QStringLiteral("карточка № 33"));
        for (int n = 2; n <= 13; ++n)
            QVERIFY2(field(n)->text().isEmpty() && field(n)->isEnabled(), kFieldNames[n]);
        for (const char *hidden : {"lblUravnenie1", "lblRechenie11", "lblRechenie12", "lblRechenie13", "lblOtvet1",
                                   "lblProverka1", "lblUravnenie2", "lblRechenie21", "lblRechenie22",
                                   "lblRechenie23", "lblOtvet2", "lblProverka2", "lblOtvet3", "lblOtvetur1",
                                   "lblOtvetUr2", "lblPravOtvet1", "lblPravOtvet2", "lblPravOtvet3"})
            QVERIFY2(!child(hidden)->isVisible(), hidden);
        QCOMPARE(child<QLabel>("lblball")->text(), QString());
        QCOMPARE(child<QLabel>("lblTime2")->text(), QString());
        // The answer label drops the number it gained when the card was checked.
        QCOMPARE(child<QLabel>("lblOtvet3")->text(), QStringLiteral("правильный ответ"));
        QCOMPARE(child<QPlainTextEdit>("txtZadacha")->toPlainText(), cards::cardBank(33).problemText);
        QCOMPARE(w->elapsedSeconds(), 0);
        QVERIFY(w->clockRunning());
        QCOMPARE(w->activeField(), 2);
        QCOMPARE(w->focusWidget(), field(2));
        w->tick();
        QCOMPARE(child<QLabel>("lblTime")->text(), QStringLiteral(" 0 мин. 1 сек."));
    }

    // The boxes keep the sizes of the form; every line of every card must still be read whole.
    void everyLineOfEveryCardIsShownWhole()
    {
        // For every card, the fields are filled with that card's own expected lines by setText,
        // bypassing the keypad, and the card is checked. Every label and field must then show its
        // line whole without dropping below its minimum point size.
        for (int number = cards::firstCard; number <= cards::lastCard; ++number) {
            load(number);
            const cards::TaskCard &card = cards::cardBank(number);
            // The pupil writes the card's own lines, the longest that a field can hold.
            const QStringList lines{card.step11, card.step12, card.step13, card.answer1, card.check1,
                                    card.step21, card.step22, card.step23, card.answer2, card.check2,
                                    card.problemAnswer};
            for (int n = 2; n <= 12; ++n)
                field(n)->setText(lines[n - 2]);
            check();

            for (int n = 2; n <= 11; ++n) {
                gui::FitLabel *label = w->expectedLabel(n);
                const QFont font = label->fittedFont();
                const QByteArray where = QStringLiteral("card %1, %2 \"%3\" at %4 pt")
                                             .arg(number).arg(label->objectName(), label->text())
                                             .arg(font.pointSizeF()).toUtf8();
                // The fitted font must fit the label's text box, stay at 10 points or more, and
                // use a box no larger than 153 by 33.
                QVERIFY2(gui::lineFits(label->text(), font, label->textBox().size(), label), where);
                QVERIFY2(font.pointSizeF() >= 10, where);
                QVERIFY2(label->textBox().width() <= 153 && label->textBox().height() <= 33, where);
            }
            for (const char *name : {"lblOtvetur1", "lblOtvetUr2", "lblPravOtvet1", "lblPravOtvet2",
                                     "lblPravOtvet3", "lblball"}) {
                auto *label = child<gui::FitLabel>(name);
                const QByteArray where = QStringLiteral("card %1, %2").arg(number).arg(name).toUtf8();
                QVERIFY2(gui::lineFits(label->text(), label->fittedFont(), label->textBox().size(), label), where);
                QVERIFY2(label->fittedFont().pointSizeF() >= 10, where);
            }
            // The pupil's lines and the equations, in disabled and enabled fields alike.
            for (QLineEdit *edit : {field(2), field(3), field(4), field(5), field(6), field(7), field(8), field(9),
                                    field(10), field(11), field(12), child<QLineEdit>("txtUravnenie1"),
                                    child<QLineEdit>("txtUravnenie2")}) {
                // The static cast relies on every pupil field and both equation lines being
                // FitLineEdit widgets.
                auto *fit = static_cast<gui::FitLineEdit *>(edit);
                const QFontMetricsF metrics(edit->font(), edit);
                const QByteArray where =
                    QStringLiteral("card %1, %2 \"%3\"").arg(number).arg(edit->objectName(), edit->text()).toUtf8();
                // The text width, rounded up, must fit the room the edit reports, and the line
                // height must leave 4 pixels of the edit's height.
                QVERIFY2(std::ceil(metrics.horizontalAdvance(edit->text())) <= fit->textRoom(), where);
                QVERIFY2(std::ceil(metrics.height()) <= edit->height() - 4, where);
                QVERIFY2(edit->font().pointSizeF() >= 12, where);
            }
        }
        // A line that fits keeps the form's size.
        QCOMPARE(child<gui::FitLabel>("lblOtvet2")->fittedFont().pointSizeF(), 14.25);
        QCOMPARE(child<QLineEdit>("txtOtvet2")->font().pointSizeF(), 18.0);
    }

    // A full 17-character line drops below 18 points, yet a font one quarter point larger would
    // overflow. After five C presses the 12 characters left fit again, and the size returns to 18.
    void aFullLineShrinksOnlyAsFarAsNeeded()
    {
        testutil::click(child("cmdChance"));
        const QString full = QString::fromUtf16(u"(420-380)·50=2000");
        write(6, full);
        auto *edit = static_cast<gui::FitLineEdit *>(field(6));
        const qreal size = edit->font().pointSizeF();
        QVERIFY(size < 18);
        QFont larger = edit->font();
        larger.setPointSizeF(size + 0.25);
        QVERIFY(std::ceil(QFontMetricsF(larger, edit).horizontalAdvance(full)) > edit->textRoom());
        press(QStringLiteral("C"));
        press(QStringLiteral("C"));
        press(QStringLiteral("C"));
        press(QStringLiteral("C"));
        press(QStringLiteral("C"));
        QCOMPARE(edit->font().pointSizeF(), 18.0); // "(420-380)·50" fits at the form's size
    }

    // Answering No to the close question keeps the window, the card, the active field and the
    // text. The clock keeps running, so 5 ticks plus 1 read 6 seconds.
    void closeQuestionNoKeepsEverything()
    {
        load(7);
        write(8, QStringLiteral("12"));
        for (int i = 0; i < 5; ++i)
            w->tick();
        testutil::BoxAnswerer answerer;
        answerer.queue(QMessageBox::No);
        w->close();
        // Exactly one message box must appear, with this title, text and warning icon, and no
        // unplanned box may show up.
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen[0].title, QStringLiteral("Математика 3 класс. Карточки"));
        QCOMPARE(answerer.seen[0].text, QStringLiteral("Завершить работу с программой?"));
        QCOMPARE(answerer.seen[0].icon, QMessageBox::Warning);
        QCOMPARE(answerer.unexpected, 0);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->activeField(), 8);
        QCOMPARE(field(8)->text(), QStringLiteral("12"));
        QVERIFY(w->clockRunning());
        QCOMPARE(w->elapsedSeconds(), 5);
        w->tick();
        QCOMPARE(child<QLabel>("lblTime")->text(), QStringLiteral(" 0 мин. 6 сек."));
        QCOMPARE(child<QLabel>("lbl7")->text(), QStringLiteral("карточка № 7"));
    }

    void closeQuestionYesClosesTheWindow()
    {
        testutil::BoxAnswerer answerer;
        answerer.queue(QMessageBox::Yes);
        w->close();
        QCOMPARE(answerer.seen.size(), 1);
        // The window is deleted through a deferred delete, so posted deletions are flushed before
        // the guarded pointer is tested.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
    }
};

// Widgets need a full application object, so the standard main is used here.
QTEST_MAIN(TestCardWindow)
#include "tst_cardwindow.moc"
