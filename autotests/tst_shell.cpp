// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/aboutwindow.h"
#include "shell/helpwindow.h"
#include "shell/launcher.h"
#include "shell/mainwindow.h"
#include "testutil.h"
#include "ui/messages.h"
#include "ui/svgpicture.h"
#include "ui/window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using shell::WindowKind;

class TestShell : public QObject
{
    Q_OBJECT

private:
    // Collects the texts of the actions in menu order.
    static QStringList captions(const QList<QAction *> &actions)
    {
        QStringList out;
        for (QAction *action : actions)
            out << action->text();
        return out;
    }
    // For an action that opens a submenu, the submenu's objectName is taken, so both submenus and
    // commands are named by their object names.
    static QStringList names(const QList<QAction *> &actions)
    {
        QStringList out;
        for (QAction *action : actions)
            out << (action->menu() ? action->menu()->objectName() : action->objectName());
        return out;
    }

private slots:
    // Runs once before all the test functions.
    void initTestCase() { testutil::initApp(); }

    void mainWindowGeometry()
    {
        shell::Launcher launcher;
        shell::MainWindow window(&launcher);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.objectName(), QStringLiteral("frmMain"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Цифрограй"));
        QCOMPARE(window.centralWidget()->size(), QSize(676, 472));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(window.minimumSize(), window.maximumSize()); // fixed border
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        auto *background = window.findChild<gui::SvgPicture *>(QStringLiteral("imgBackground"));
        QVERIFY(background);
        QCOMPARE(background->geometry(), QRect(0, 0, 681, 471));
        QVERIFY(!background->stretch());
        // A non-null render shows that the picture has data to draw.
        QVERIFY(!background->render(1).isNull());
        QVERIFY(!window.windowIcon().isNull());
    }

    void menuTree()
    {
        shell::Launcher launcher;
        shell::MainWindow window(&launcher);
        QMenuBar *bar = window.menuBar();
        QCOMPARE(captions(bar->actions()), (QStringList{"Программа", "Справка", "Выход"}));
        QCOMPARE(names(bar->actions()), (QStringList{"mnuRegim", "mnuSpravka", "mnuExit"}));

        auto *regim = window.findChild<QMenu *>(QStringLiteral("mnuRegim"));
        QCOMPARE(captions(regim->actions()),
                 (QStringList{"Карточки с заданиями", "Тесты", "Тренажер устного счета", "Печать заданий…"}));
        QCOMPARE(names(regim->actions()), (QStringList{"mnuKartochki", "mnuTest", "mnuPrimer", "mnuPechat"}));

        auto *tests = window.findChild<QMenu *>(QStringLiteral("mnuTest"));
        QStringList variantCaptions, variantNames;
        for (int i = 1; i <= 10; ++i) {
            variantCaptions << QStringLiteral("Вариант %1").arg(i);
            // Variants 1 to 3 are named mnuTest1 to mnuTest3, and variants 4 to 10 are named
            // mnuText4 to mnuText10. The test keeps these names exactly.
            variantNames << (i <= 3 ? QStringLiteral("mnuTest%1") : QStringLiteral("mnuText%1")).arg(i);
        }
        QCOMPARE(captions(tests->actions()), variantCaptions);
        QCOMPARE(names(tests->actions()), variantNames);

        auto *spravka = window.findChild<QMenu *>(QStringLiteral("mnuSpravka"));
        QCOMPARE(captions(spravka->actions()), (QStringList{"Вызов справки", "О программе..."}));
        QCOMPARE(names(spravka->actions()), (QStringList{"mnuHelp", "mnuAbout"}));

        // No access keys and no shortcuts anywhere.
        for (QAction *action : window.findChildren<QAction *>()) {
            QVERIFY2(!action->text().contains(QLatin1Char('&')), qPrintable(action->text()));
            QVERIFY(action->shortcut().isEmpty());
        }
    }

    void helpAndAboutOpenOnceAndCloseWithoutQuestion_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        // Each row gives the menu action, the kind of window it opens and that window's object
        // name.
        QTest::newRow("help") << "mnuHelp" << int(WindowKind::Help) << "frmHelp";
        QTest::newRow("about") << "mnuAbout" << int(WindowKind::About) << "frmabout2";
        QTest::newRow("print") << "mnuPechat" << int(WindowKind::Print) << "frmPechat";
    }
    void helpAndAboutOpenOnceAndCloseWithoutQuestion()
    {
        QFETCH(QString, action);
        QFETCH(int, kind);
        QFETCH(QString, name);
        shell::Launcher launcher;
        shell::MainWindow window(&launcher);
        window.show();
        auto *item = window.findChild<QAction *>(action);
        item->trigger();
        // The QPointer becomes null when the window is destroyed, which the wait below depends on.
        QPointer<QWidget> first = launcher.window(WindowKind(kind));
        QVERIFY(first);
        QCOMPARE(first->objectName(), name);
        QVERIFY(first->isVisible());
        // Triggering again reuses the open window. Only one top-level widget carries its name.
        item->trigger();
        QCOMPARE(launcher.window(WindowKind(kind)), first.data());
        const QWidgetList tops = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(tops.begin(), tops.end(), [&](QWidget *w) { return w->objectName() == name; }), 1);

        // Records any message box shown while it exists. Closing must show none.
        testutil::BoxAnswerer boxes;
        QVERIFY(first->close());
        // QTRY_VERIFY keeps the event loop running until the window is destroyed, or until its
        // default timeout runs out.
        QTRY_VERIFY(first.isNull()); // destroyed
        QVERIFY(boxes.seen.isEmpty());
        QVERIFY(window.isVisible());
        // The launcher no longer reports a window once it is destroyed.
        QVERIFY(!launcher.window(WindowKind(kind)));
    }

    void helpKeepsItsScrollPositionWhenReopened()
    {
        shell::Launcher launcher;
        QWidget *help = launcher.open(WindowKind::Help);
        auto *text = help->findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
        QVERIFY(text->isReadOnly());
        // The text must be longer than its box, otherwise setting the scroll position to 7 would
        // prove nothing.
        QVERIFY(text->verticalScrollBar()->maximum() > 0);
        text->verticalScrollBar()->setValue(7);
        // Opening again returns the same window and keeps the scroll position, so the text is not
        // rebuilt.
        QCOMPARE(launcher.open(WindowKind::Help), help);
        QCOMPARE(text->verticalScrollBar()->value(), 7);
    }

    void geometryOfHelpAndAbout_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("taskbar");
        // Help is 621 by 425 and shows in the taskbar. About is 643 by 629 and does not.
        QTest::newRow("help") << int(WindowKind::Help) << QSize(621, 425) << "Справка" << true;
        QTest::newRow("about") << int(WindowKind::About) << QSize(643, 629) << "О программе..." << false;
    }
    void geometryOfHelpAndAbout()
    {
        QFETCH(int, kind);
        QFETCH(QSize, client);
        QFETCH(QString, caption);
        QFETCH(bool, taskbar);
        shell::Launcher launcher;
        QWidget *window = launcher.open(WindowKind(kind));
        // Size, minimum and maximum are all the same, so the window is fixed.
        QCOMPARE(window->size(), client);
        QCOMPARE(window->minimumSize(), client);
        QCOMPARE(window->maximumSize(), client);
        QCOMPARE(window->windowTitle(), caption);
        QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(gui::skipsTaskbar(window), !taskbar);
        QVERIFY(!window->parentWidget()); // unowned
        // The window has no parent and is not modal, so the main window stays usable beside it.
        QCOMPARE(window->windowModality(), Qt::NonModal);
    }

    void helpWindowControls()
    {
        shell::HelpWindow help;
        struct Expect { const char *name; QRect geometry; };
        // Geometries are relative to the help window.
        const Expect expected[] = {{"Label1", {32, 0, 569, 33}}, {"Text1", {16, 32, 425, 361}},
                                   {"Image2", {440, 32, 169, 169}}, {"Label3", {216, 400, 265, 33}}};
        for (const Expect &e : expected) {
            auto *w = help.findChild<QWidget *>(QString::fromLatin1(e.name));
            QVERIFY2(w, e.name);
            QCOMPARE(w->geometry(), e.geometry);
        }
        auto *title = help.findChild<QLabel *>(QStringLiteral("Label1"));
        QCOMPARE(title->text(), QStringLiteral("Цифрограй"));
        QCOMPARE(title->font().pointSizeF(), 14.25);
        QVERIFY(title->font().bold());
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0, 0, 192));
        QCOMPARE(help.findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->font().pointSizeF(), 8.25);
    }

    void aboutWindowControls()
    {
        shell::AboutWindow about;
        struct Expect { const char *name; QRect geometry; const char *text; };
        const Expect expected[] = {
            {"Label1", {32, 8, 569, 33}, "Цифрограй"},
            {"Label2", {32, 40, 265, 33}, "версия программы:"},
            {"Label5", {184, 40, 73, 33}, "3.0"},
            {"Image1", {104, 64, 231, 233}, nullptr},
            {"Label4", {32, 296, 265, 33}, "автор-составитель: "},
            {"Label6", {32, 320, 265, 33}, nullptr},
            {"Label13", {32, 336, 265, 33}, nullptr},
            {"Label7", {32, 352, 265, 33}, nullptr},
            {"Label14", {32, 368, 265, 33}, nullptr},
            {"Label15", {32, 384, 265, 33}, nullptr},
            {"Label10", {32, 400, 265, 33}, "e-mail:"},
            {"Label12", {80, 400, 265, 33}, nullptr},
            {"Label11", {80, 416, 313, 25}, "связь с разработчиком"},
            {"Image2", {352, 312, 281, 281}, nullptr},
            {"Label9", {32, 488, 313, 121}, nullptr},
            {"Label3", {200, 608, 265, 33}, nullptr},
        };
        for (const Expect &e : expected) {
            auto *w = about.findChild<QWidget *>(QString::fromLatin1(e.name));
            QVERIFY2(w, e.name);
            QCOMPARE(w->geometry(), e.geometry);
            // Only labels are checked for text and transparency. Images are checked only for
            // geometry. A label with a null expected text must just not be empty.
            if (auto *label = qobject_cast<QLabel *>(w)) {
                QVERIFY2(!label->text().isEmpty(), e.name);
                QVERIFY(!label->autoFillBackground()); // transparent
                if (e.text)
                    QCOMPARE(label->text(), QString::fromUtf8(e.text));
            }
        }
        auto *notice = about.findChild<QLabel *>(QStringLiteral("Label9"));
        QCOMPARE(notice->text(), shell::termsOfUseNotice);
        // The notice fits its box.
        QVERIFY(notice->heightForWidth(notice->width()) <= notice->height());
    }

    void quitQuestion_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("menu command") << true;
        QTest::newRow("close box") << false;
    }
    // The menu's Выход command and the close box must ask the same question. Answering No keeps
    // the window open, emits no quitConfirmed, and makes close() return false.
    void quitQuestion()
    {
        QFETCH(bool, fromMenu);
        shell::Launcher launcher;
        shell::MainWindow window(&launcher);
        window.show();
        QSignalSpy quit(&window, &shell::MainWindow::quitConfirmed);
        testutil::BoxAnswerer boxes;
        boxes.queue(QMessageBox::No);
        if (fromMenu)
            window.findChild<QAction *>(QStringLiteral("mnuExit"))->trigger();
        else
            QVERIFY(!window.close());
        QCOMPARE(boxes.seen.size(), 1);
        const testutil::SeenBox &box = boxes.seen.first();
        QCOMPARE(box.title, QStringLiteral("Арифмик. Тренажер для учащихся 3 класса"));
        QCOMPARE(box.text, QStringLiteral("Вы действительно хотите выйти из программы?"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.buttonTexts, (QList<QString>{"Да", "Нет"}));
        QCOMPARE(box.defaultButtonText, QStringLiteral("Да"));
        QVERIFY(box.applicationModal);
        QCOMPARE(quit.count(), 0);
        QVERIFY(window.isVisible());
    }

    void yesEndsWithoutAskingOtherWindows()
    {
        shell::Launcher launcher;
        shell::MainWindow window(&launcher);
        window.show();
        // Delete-on-close is turned off because this widget lives on the stack and must not be
        // deleted when it closes.
        QWidget modeWindow; // any window that asks its own close question
        gui::installCloseQuestion(&modeWindow, QStringLiteral("Тренажер"));
        modeWindow.setAttribute(Qt::WA_DeleteOnClose, false);
        modeWindow.show();
        QSignalSpy quit(&window, &shell::MainWindow::quitConfirmed);
        testutil::BoxAnswerer boxes;
        boxes.queue(QMessageBox::Yes);
        window.findChild<QAction *>(QStringLiteral("mnuExit"))->trigger();
        // Yes emits quitConfirmed once. The other window's question is never asked, and the main
        // window leaves that window open itself.
        QCOMPARE(quit.count(), 1);
        QCOMPARE(boxes.seen.size(), 1); // only the quit question
        QCOMPARE(boxes.unexpected, 0);
        QVERIFY(modeWindow.isVisible());
    }

    void closeQuestionOfModeWindows()
    {
        // The widget is made on the heap and watched through a QPointer, because answering Yes
        // must destroy it.
        QPointer<QWidget> window = new QWidget;
        gui::installCloseQuestion(window, QStringLiteral("Математика 3 класс. Тесты"));
        window->show();
        {
            testutil::BoxAnswerer boxes;
            boxes.queue(QMessageBox::No);
            QVERIFY(!window->close());
            QCOMPARE(boxes.seen.size(), 1);
            QCOMPARE(boxes.seen.first().title, QStringLiteral("Математика 3 класс. Тесты"));
            QCOMPARE(boxes.seen.first().text, QStringLiteral("Завершить работу с программой?"));
            QCOMPARE(boxes.seen.first().icon, QMessageBox::Warning);
            QCOMPARE(boxes.seen.first().defaultButtonText, QStringLiteral("Да"));
            QVERIFY(window && window->isVisible());
        }
        testutil::BoxAnswerer boxes;
        boxes.queue(QMessageBox::Yes);
        QVERIFY(window->close());
        QTRY_VERIFY(window.isNull());
    }

    void otherWindowsTickWhileABoxIsShown()
    {
        // A window's one-second timer stands in here as a zero-interval timer: it must keep
        // firing inside the box's own event loop; the box is answered after its third tick.
        QTimer ticker;
        ticker.setInterval(0);
        int ticks = 0;
        // On the third tick, the timer clicks OK in the active modal box. showMessage returns only
        // after the box closes, so if the timer stopped firing inside the box's event loop, the
        // test would not return.
        connect(&ticker, &QTimer::timeout, this, [&] {
            if (++ticks == 3) {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        ticker.start();
        gui::showMessage(nullptr, QStringLiteral("тренажер"), QStringLiteral("текст"));
        // At least three ticks means the timer kept firing while the box was open.
        QVERIFY(ticks >= 3);
    }
};

// QTEST_MAIN creates a QApplication, which the widgets in these tests need.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
