// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows only, on the windows platform, read from the native windows themselves: the about and
// test windows are tool windows, which the task bar leaves out, and the other windows are not;
// the forms' families, which Windows has fonts of its own for, are drawn with the stand-ins
// that ship with the program.

#include "shell/launcher.h"
#include "shell/mainwindow.h"
#include "testutil.h"

#include <QFontInfo>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

#include <qt_windows.h>

using shell::WindowKind;

namespace {

bool isToolWindow(QWidget *window)
{
    const auto handle = reinterpret_cast<HWND>(window->winId());
    return (GetWindowLongPtrW(handle, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
}

} // namespace

class TestNativeWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
        testutil::initApp();
    }

    void onlyAboutAndTestsStayOutOfTheTaskbar_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("tool");
        QTest::newRow("about") << int(WindowKind::About) << 0 << true;
        QTest::newRow("test, variant 1") << int(WindowKind::Test) << 1 << true;
        QTest::newRow("test, variant 10") << int(WindowKind::Test) << 10 << true;
        QTest::newRow("help") << int(WindowKind::Help) << 0 << false;
        QTest::newRow("cards") << int(WindowKind::Cards) << 0 << false;
        QTest::newRow("trainer") << int(WindowKind::Trainer) << 0 << false;
    }
    void onlyAboutAndTestsStayOutOfTheTaskbar()
    {
        QFETCH(int, kind);
        QFETCH(int, variant);
        QFETCH(bool, tool);
        shell::Launcher launcher;
        QWidget *window = launcher.open(WindowKind(kind), variant);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(isToolWindow(window), tool);
        // Still a window with a caption and a close button, not a bare frame.
        const auto style = GetWindowLongPtrW(reinterpret_cast<HWND>(window->winId()), GWL_STYLE);
        QVERIFY(style & WS_CAPTION);
        QVERIFY(style & WS_SYSMENU);
        // Closed and opened again, it stays what it was.
        window->close();
        QWidget *again = launcher.open(WindowKind(kind), variant);
        QVERIFY(QTest::qWaitForWindowExposed(again));
        QCOMPARE(isToolWindow(again), tool);
    }

    void formFamiliesAreDrawnWithTheShippedStandIns_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("standIn");
        QTest::newRow("Bookman Old Style") << int(WindowKind::About) << "Label1" << "Bookman Old Style" << "URW Bookman";
        QTest::newRow("MS Sans Serif") << int(WindowKind::About) << "Label2" << "MS Sans Serif" << "Liberation Sans";
        QTest::newRow("Courier New") << int(WindowKind::Cards) << "lblTop" << "Courier New" << "Liberation Mono";
    }
    void formFamiliesAreDrawnWithTheShippedStandIns()
    {
        QFETCH(int, kind);
        QFETCH(QString, control);
        QFETCH(QString, family);
        QFETCH(QString, standIn);
        shell::Launcher launcher;
        QWidget *window = launcher.open(WindowKind(kind));
        auto *label = window->findChild<QLabel *>(control);
        QVERIFY(label);
        QVERIFY(label->font().families().contains(family));
        QCOMPARE(QFontInfo(label->font()).family(), standIn);
        // Message boxes and menus take the application's font.
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
    }

    void mainWindowIsInTheTaskbar()
    {
        shell::Launcher launcher;
        shell::MainWindow window(&launcher);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!isToolWindow(&window));
    }
};

QTEST_MAIN(TestNativeWindows)
#include "tst_native_win.moc"
