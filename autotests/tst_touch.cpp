// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// On a whiteboard every input is a finger: one tap on a key, an answer, a button, a check box
// or a menu item acts exactly as one mouse click does. Each test works two like windows side by
// side, one with the mouse and one with taps, and compares them after every step.

#include "cards/cardwindow.h"
#include "shell/helpwindow.h"
#include "shell/launcher.h"
#include "shell/mainwindow.h"
#include "testutil.h"
#include "testmode/testwindow.h"
#include "trainer/trainerwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollBar>
#include <QScroller>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

QPointingDevice *touchScreen()
{
    static QPointingDevice *device = QTest::createTouchDevice();
    return device;
}

// One finger put down in the middle of the widget (or at a point of it) and lifted again.
void tap(QWidget *widget, QPoint at = {})
{
    if (at.isNull())
        at = widget->rect().center();
    QTest::touchEvent(widget, touchScreen()).press(0, at, widget);
    QTest::touchEvent(widget, touchScreen()).release(0, at, widget);
}

// One finger put down at a point of the widget, dragged in small steps to another and lifted
// there, unless it is to stay down.
void drag(QWidget *widget, QPoint from, QPoint to, bool lift = true)
{
    constexpr int steps = 12;
    QTest::touchEvent(widget, touchScreen()).press(0, from, widget);
    for (int step = 1; step <= steps; ++step) {
        QTest::qWait(10);
        QTest::touchEvent(widget, touchScreen()).move(0, from + (to - from) * step / steps, widget);
    }
    if (lift)
        QTest::touchEvent(widget, touchScreen()).release(0, to, widget);
}

template<typename T = QWidget>
T *child(QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// The same window twice on the screen, one worked with the mouse, the other with taps.
template<typename Window>
struct Twins {
    std::unique_ptr<Window> byMouse;
    std::unique_ptr<Window> byTouch;

    Twins(std::unique_ptr<Window> mouseWindow, std::unique_ptr<Window> touchWindow)
        : byMouse(std::move(mouseWindow))
        , byTouch(std::move(touchWindow))
    {
        // Apart, so that a tap never lands where the click before it did: the toolkit would take
        // the two for a double click.
        byTouch->move(byMouse->pos() + QPoint(50, 50));
        for (Window *w : {byMouse.get(), byTouch.get()}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
    }

    // Clicks the control in one window and taps it in the other; each reports one click.
    void press(const QString &name)
    {
        auto *clicked = child(byMouse.get(), name);
        auto *tapped = child(byTouch.get(), name);
        QVERIFY2(tapped->isEnabled(), qPrintable(name));
        QSignalSpy clicks(qobject_cast<QAbstractButton *>(clicked), &QAbstractButton::clicked);
        QSignalSpy taps(qobject_cast<QAbstractButton *>(tapped), &QAbstractButton::clicked);
        testutil::click(clicked);
        tap(tapped);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(taps.count(), 1);
    }

    // Taps the control twice in quick succession, and clicks it twice.
    void pressTwice(const QString &name)
    {
        auto *tapped = child<QAbstractButton>(byTouch.get(), name);
        QSignalSpy taps(tapped, &QAbstractButton::clicked);
        testutil::click(child(byMouse.get(), name));
        testutil::click(child(byMouse.get(), name));
        tap(tapped);
        tap(tapped);
        QCOMPARE(taps.count(), 2);
    }
};

// A shown window with a text box too long for it: the card's problem box after the check
// (which appends the solution) or the help text.
std::unique_ptr<QWidget> windowWithLongText(const QString &box)
{
    std::unique_ptr<QWidget> window;
    if (box == QStringLiteral("txtZadacha")) {
        auto card = std::make_unique<cards::CardWindow>();
        child<QComboBox>(card.get(), QStringLiteral("cboKart"))->setCurrentIndex(0);
        child<QAbstractButton>(card.get(), QStringLiteral("cmdChance"))->click();
        child<QAbstractButton>(card.get(), QStringLiteral("cmdRezult"))->click();
        window = std::move(card);
    } else {
        window = std::make_unique<shell::HelpWindow>();
    }
    window->show();
    return window;
}

// Everything the trainer shows that a key or button changes.
QString trainerState(trainer::TrainerWindow *w)
{
    const auto text = [w](const char *name) { return child<QLineEdit>(w, QString::fromLatin1(name))->text(); };
    return QStringLiteral("state %1, %2, entry «%3», asked %4, right %5, verdict «%6», timed %7")
        .arg(int(w->state()))
        .arg(child<QGroupBox>(w, QStringLiteral("Frame1"))->title(), text("resTb"), text("swTb"), text("soTb"),
             text("otwetTb"))
        .arg(child<QCheckBox>(w, QStringLiteral("Check4"))->isChecked());
}

QString cardState(cards::CardWindow *w)
{
    QStringList fields;
    for (int number = 2; number <= 13; ++number)
        fields << w->field(number)->text();
    return QStringLiteral("state %1, active field %2, fields «%3»")
        .arg(int(w->state()))
        .arg(w->activeField())
        .arg(fields.join(QStringLiteral("» «")));
}

QString testState(testmode::TestWindow *w)
{
    QString chosen;
    for (const char *option : {"Option1", "Option2", "Option3"}) {
        if (child<QAbstractButton>(w, QString::fromLatin1(option))->isChecked())
            chosen = QString::fromLatin1(option);
    }
    const auto text = [w](const char *name) { return child<QLabel>(w, QString::fromLatin1(name))->text(); };
    return QStringLiteral("%1, chosen %2, «%3», «%4»").arg(text("Label2"), chosen, text("Label3"), text("Label4"));
}

// The same questions for both trainers.
trainer::UniformSource fixedSource()
{
    auto next = std::make_shared<double>(0.0);
    return [next] {
        *next = std::fmod(*next + 0.377, 1.0);
        return *next;
    };
}

} // namespace

class TestTouch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testutil::initApp(); }

    void trainerTerminal()
    {
        Twins<trainer::TrainerWindow> t(std::make_unique<trainer::TrainerWindow>(fixedSource()),
                                        std::make_unique<trainer::TrainerWindow>(fixedSource()));
        const auto same = [&] { QCOMPARE(trainerState(t.byTouch.get()), trainerState(t.byMouse.get())); };

        for (const char *button : {"Command5", "Command1"}) { // "Старт", "Задать вопрос"
            t.press(QString::fromLatin1(button));
            same();
        }
        QCOMPARE(t.byTouch->state(), trainer::TrainerWindow::State::QuestionPending);
        QCOMPARE(t.byTouch->askedCount(), 1);

        // Every key of the terminal: "-" first, as it only goes on an empty entry.
        QStringList keys{QStringLiteral("calc5")};
        for (int digit = 1; digit <= 9; ++digit)
            keys << QStringLiteral("calk1_%1").arg(digit);
        keys << QStringLiteral("calk4") << QStringLiteral("calk2") << QStringLiteral("calk4") << QStringLiteral("calk4")
             << QStringLiteral("calk4") << QStringLiteral("calk1_0");
        for (const QString &key : std::as_const(keys)) {
            t.press(key);
            same();
        }
        QCOMPARE(child<QLineEdit>(t.byTouch.get(), QStringLiteral("resTb"))->text(), QStringLiteral("-1234560"));

        // A quick second tap is a second key press, not a lost or doubled one.
        t.pressTwice(QStringLiteral("calk1_5"));
        same();
        QCOMPARE(child<QLineEdit>(t.byTouch.get(), QStringLiteral("resTb"))->text(), QStringLiteral("-123456055"));

        // "Enter" judges once.
        t.press(QStringLiteral("Command2"));
        same();
        QCOMPARE(t.byTouch->askedCount(), 1);
        QCOMPARE(child<QLineEdit>(t.byTouch.get(), QStringLiteral("swTb"))->text(), QStringLiteral("1"));
        QCOMPARE(child<QLineEdit>(t.byTouch.get(), QStringLiteral("otwetTb"))->text(), QStringLiteral("Неправильно!"));
        QCOMPARE(t.byTouch->state(), trainer::TrainerWindow::State::Ready);

        t.press(QStringLiteral("Command1"));
        same();
        for (QChar digit : QString::number(t.byTouch->question().expectedAnswer())) {
            t.press(QStringLiteral("calk1_%1").arg(digit));
            same();
        }
        t.press(QStringLiteral("Command2"));
        same();
        QCOMPARE(t.byTouch->rightAnswers(), 1);
    }

    void trainerCheckBox()
    {
        Twins<trainer::TrainerWindow> t(std::make_unique<trainer::TrainerWindow>(fixedSource()),
                                        std::make_unique<trainer::TrainerWindow>(fixedSource()));
        auto *timed = child<QCheckBox>(t.byTouch.get(), QStringLiteral("Check4"));
        for (bool checked : {true, false}) {
            t.press(QStringLiteral("Check4"));
            QCOMPARE(trainerState(t.byTouch.get()), trainerState(t.byMouse.get()));
            QCOMPARE(timed->isChecked(), checked);
            QCOMPARE(child(t.byTouch.get(), QStringLiteral("Frame4"))->isEnabled(), checked);
        }
    }

    void cardKeypad()
    {
        Twins<cards::CardWindow> t(std::make_unique<cards::CardWindow>(), std::make_unique<cards::CardWindow>());
        const auto same = [&] { QCOMPARE(cardState(t.byTouch.get()), cardState(t.byMouse.get())); };
        for (auto *w : {t.byMouse.get(), t.byTouch.get()})
            child<QComboBox>(w, QStringLiteral("cboKart"))->setCurrentIndex(4);
        t.press(QStringLiteral("cmdChance"));
        same();
        QCOMPARE(t.byTouch->state(), cards::CardWindow::State::InProgress);
        QCOMPARE(t.byTouch->activeField(), 2);

        // All eighteen character keys, "C" and "tab", then a quick double tap.
        for (int key = 0; key < 18; ++key) {
            t.press(QStringLiteral("cmdDig_%1").arg(key));
            same();
        }
        QCOMPARE(t.byTouch->field(2)->text(), QStringLiteral("0123456789():·-+x"));
        for (const char *key : {"cmdDigbackspace", "cmdDigtab", "cmdDig_16", "cmdDig_17"}) {
            t.press(QString::fromLatin1(key));
            same();
        }
        QCOMPARE(t.byTouch->activeField(), 3);
        QCOMPARE(t.byTouch->field(2)->text(), QStringLiteral("0123456789():·-+"));
        QCOMPARE(t.byTouch->field(3)->text(), QStringLiteral("x="));
        t.pressTwice(QStringLiteral("cmdDig_7"));
        same();
        QCOMPARE(t.byTouch->field(3)->text(), QStringLiteral("x=77"));
    }

    // A tap on a field right after a tap at the same spot on another window, say on "Нет" of a
    // message box that stood over the field: the toolkit reports the second tap as the second
    // half of a double tap, and the field must still become the one the keypad writes into.
    void cardFieldTapRightAfterATapAbove()
    {
        cards::CardWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        tap(child(&w, QStringLiteral("cmdChance")));
        QLineEdit *field = w.field(8);
        const QPoint spot = field->mapToGlobal(field->rect().center());

        QPushButton cover(QStringLiteral("Нет"));
        cover.setGeometry(QRect(spot - QPoint(40, 12), QSize(80, 24)));
        connect(&cover, &QPushButton::clicked, &cover, &QWidget::hide);
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        tap(&cover, cover.mapFromGlobal(spot));
        QVERIFY(!cover.isVisible());

        tap(field, field->mapFromGlobal(spot));
        QCOMPARE(w.activeField(), 8);
        tap(child(&w, QStringLiteral("cmdDig_4")));
        QCOMPARE(field->text(), QStringLiteral("4"));
    }

    // A tap on a field makes it the one the keypad writes into, as a click does.
    void cardFieldTap_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("number");
        QTest::newRow("step line") << "txtRechenie22" << 8;
        QTest::newRow("check line") << "txtProverka2" << 11;
        QTest::newRow("problem's answer") << "txtOtvet3" << 12;
        QTest::newRow("scratch line") << "txtChernovik" << 13;
    }

    void cardFieldTap()
    {
        QFETCH(QString, field);
        QFETCH(int, number);
        Twins<cards::CardWindow> t(std::make_unique<cards::CardWindow>(), std::make_unique<cards::CardWindow>());
        t.press(QStringLiteral("cmdChance"));
        testutil::click(child(t.byMouse.get(), field));
        tap(child(t.byTouch.get(), field));
        QCOMPARE(t.byTouch->activeField(), number);
        t.press(QStringLiteral("cmdDig_3"));
        QCOMPARE(cardState(t.byTouch.get()), cardState(t.byMouse.get()));
        QCOMPARE(t.byTouch->field(number)->text(), QStringLiteral("3"));
    }

    // The texts that do not fit their box scroll under a dragged finger; the mouse selects.
    void scrollingText_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("card's problem with its solution") << "txtZadacha";
        QTest::newRow("help text") << "Text1";
    }

    void scrollingText()
    {
        QFETCH(QString, box);
        const std::unique_ptr<QWidget> window = windowWithLongText(box);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *text = child<QPlainTextEdit>(window.get(), box);
        QWidget *viewport = text->viewport();
        QScrollBar *bar = text->verticalScrollBar();
        QTRY_VERIFY2(bar->maximum() > 0, "the text fits its box: nothing to scroll");
        const QRect area = viewport->rect();

        // A finger dragged up across the text moves it up by about the way of the finger: a
        // line per line, not a line per pixel.
        const int lineHeight = text->fontMetrics().lineSpacing();
        const QPoint bottom(area.center().x(), area.bottom() - 5);
        const QPoint top(area.center().x(), area.bottom() - 5 - 3 * lineHeight);
        drag(viewport, bottom, top, false);
        QVERIFY2(qAbs(bar->value() - 3) <= 1 || (bar->maximum() < 4 && bar->value() == bar->maximum()),
                 qPrintable(QStringLiteral("%1 lines").arg(bar->value())));
        QTest::touchEvent(viewport, touchScreen()).release(0, top, viewport);
        QTRY_COMPARE(QScroller::scroller(viewport)->state(), QScroller::Inactive); // the flick after the lift
        QVERIFY(!text->textCursor().hasSelection());

        // And back down.
        for (int times = 0; times < 3 && bar->value() > 0; ++times) {
            drag(viewport, top, bottom);
            QTRY_COMPARE(QScroller::scroller(viewport)->state(), QScroller::Inactive);
        }
        QCOMPARE(bar->value(), 0);

        // A tap places the caret where a click would.
        const QPoint spot(area.left() + 40, area.top() + lineHeight + lineHeight / 2);
        const int clicked = text->cursorForPosition(spot).position();
        QVERIFY(clicked > 0);
        tap(viewport, spot);
        QTRY_COMPARE(text->textCursor().position(), clicked);
        QVERIFY(text->hasFocus());
        QVERIFY(!text->textCursor().hasSelection());

        // The mouse dragged across the text selects it and leaves the text where it is.
        QTest::mousePress(viewport, Qt::LeftButton, {}, bottom);
        QTest::mouseMove(viewport, (bottom + top) / 2);
        QTest::mouseMove(viewport, top);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, top);
        QVERIFY(text->textCursor().hasSelection());
        QCOMPARE(bar->value(), 0);
    }

    // A window closed while a finger still drags its text goes cleanly, and so does the text
    // box and its scroller with it. (The test command runs this suite in the sanitizer build
    // too, which sees any call into the half-destroyed box and any leak.)
    void closingWhileScrolling_data() { scrollingText_data(); }
    void closingWhileScrolling()
    {
        QFETCH(QString, box);
        std::unique_ptr<QWidget> window = windowWithLongText(box);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *text = child<QPlainTextEdit>(window.get(), box);
        QWidget *viewport = text->viewport();
        QTRY_VERIFY(text->verticalScrollBar()->maximum() > 0);
        const QRect area = viewport->rect();
        drag(viewport, QPoint(area.center().x(), area.bottom() - 5), QPoint(area.center().x(), area.top() + 5), false);
        QCOMPARE(QScroller::scroller(viewport)->state(), QScroller::Dragging);
        QVERIFY(text->verticalScrollBar()->value() > 0);

        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(QScroller::activeScrollers().isEmpty());
        // The finger lifts somewhere else, so that the next test starts with none down.
        QWidget elsewhere;
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
        QTest::touchEvent(&elsewhere, touchScreen()).release(0, QPoint(1, 1), &elsewhere);
    }

    // A quick double click on a key, which the toolkit reports as a press and a double click,
    // types the key twice on both keypads, as a quick double tap does.
    void doubleClickOnKey_data()
    {
        QTest::addColumn<QString>("keypad");
        QTest::newRow("trainer's terminal") << "trainer";
        QTest::newRow("card keypad") << "card";
    }

    void doubleClickOnKey()
    {
        QFETCH(QString, keypad);
        std::unique_ptr<QWidget> window;
        QLineEdit *entry = nullptr;
        if (keypad == QStringLiteral("trainer")) {
            auto trainer = std::make_unique<trainer::TrainerWindow>(fixedSource());
            child<QAbstractButton>(trainer.get(), QStringLiteral("Command5"))->click();
            child<QAbstractButton>(trainer.get(), QStringLiteral("Command1"))->click();
            entry = child<QLineEdit>(trainer.get(), QStringLiteral("resTb"));
            window = std::move(trainer);
        } else {
            auto card = std::make_unique<cards::CardWindow>();
            child<QAbstractButton>(card.get(), QStringLiteral("cmdChance"))->click();
            entry = card->field(2);
            window = std::move(card);
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *key = child<QAbstractButton>(window.get(), keypad == QStringLiteral("trainer") ? QStringLiteral("calk1_7")
                                                                                              : QStringLiteral("cmdDig_7"));
        QSignalSpy clicks(key, &QAbstractButton::clicked);
        // Through the window, as the display server delivers it: the toolkit makes the
        // second press a double click.
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, key->mapTo(window.get(), key->rect().center()));
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(entry->text(), QStringLiteral("77"));
    }

    void testAnswersAndButtons()
    {
        Twins<testmode::TestWindow> t(std::make_unique<testmode::TestWindow>(1),
                                      std::make_unique<testmode::TestWindow>(1));
        const auto same = [&] { QCOMPARE(testState(t.byTouch.get()), testState(t.byMouse.get())); };
        // Answers, ">" and "<"; an answer is tapped far from its circle, in its line's middle.
        for (const char *button : {"Option2", "Option3", "Command2", "Option2", "Command2", "Command1", "Option1"}) {
            t.press(QString::fromLatin1(button));
            same();
        }
        QCOMPARE(child<QLabel>(t.byTouch.get(), QStringLiteral("Label2"))->text(), QStringLiteral("Вопрос  2"));
        QVERIFY(child<QAbstractButton>(t.byTouch.get(), QStringLiteral("Option1"))->isChecked());
        t.press(QStringLiteral("Command1"));
        same();
        QVERIFY(child<QAbstractButton>(t.byTouch.get(), QStringLiteral("Option3"))->isChecked());

        t.press(QStringLiteral("Command3")); // "Проверить тест"
        same();
        QVERIFY(!child<QLabel>(t.byTouch.get(), QStringLiteral("Label3"))->text().isEmpty());
    }

    // A tap on a menu title opens its menu; a tap on an item chooses it, once.
    void menu()
    {
        shell::Launcher launcher;
        shell::MainWindow window(&launcher);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMenuBar *bar = window.menuBar();
        QAction *program = bar->actions().constFirst();
        QCOMPARE(program->text(), QStringLiteral("Программа"));

        tap(bar, bar->actionGeometry(program).center());
        QMenu *menu = program->menu();
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QAction *trainerItem = nullptr;
        for (QAction *item : menu->actions()) {
            if (item->text() == QStringLiteral("Тренажер устного счета"))
                trainerItem = item;
        }
        QVERIFY(trainerItem);
        QSignalSpy chosen(trainerItem, &QAction::triggered);
        tap(menu, menu->actionGeometry(trainerItem).center());
        QCOMPARE(chosen.count(), 1);
        QVERIFY(launcher.window(shell::WindowKind::Trainer));
        QTRY_VERIFY(!menu->isVisible());
    }
};

QTEST_MAIN(TestTouch)
#include "tst_touch.moc"
