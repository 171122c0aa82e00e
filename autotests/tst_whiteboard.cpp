// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program started with --scale on a screen of a given size: the suite settles the scale
// factor exactly as main() does, before its application object exists, and then opens every
// window kind through the launcher and measures it in device pixels.
//
//   [TRAINER_AT=X,Y] tst_whiteboard EXPECTED_FACTOR PROGRAM_OPTIONS...
//
// TRAINER_AT is where the trainer's top left corner is expected in device pixels when a task
// bar moves it from its fixed place (132, 101 times the factor).
//
// CTest runs it on the offscreen platform with fake screens (a file in screens/) and under Xvfb
// on the xcb platform, where --scale auto asks a real X server, also with a task bar (a work
// area smaller than the screen, taskbar.sh).

#include "shell/launcher.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "testutil.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <cstdlib>

Q_DECLARE_METATYPE(shell::WindowKind)

namespace {

double expectedFactor = 1.0;
QPoint expectedTrainerPlace; // device pixels; null: the fixed place times the factor

// A point or size in logical pixels as the screen shows it, in device pixels.
QPoint device(QPoint logical, qreal ratio)
{
    return (QPointF(logical) * ratio).toPoint();
}

} // namespace

class TestWhiteboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testutil::initApp(); }

    void factor()
    {
        QCOMPARE(qApp->devicePixelRatio(), expectedFactor);
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), expectedFactor);
    }

    // The main window: its client area below the menu bar, the menu bar scaled as well.
    void mainWindow()
    {
        shell::Launcher launcher;
        shell::MainWindow window(&launcher);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const qreal ratio = window.devicePixelRatioF();
        QCOMPARE(ratio, expectedFactor);
        const QSize client = window.centralWidget()->size() * ratio;
        QCOMPARE(client, QSize(676, 472) * expectedFactor);
        QCOMPARE(window.height(), window.centralWidget()->height() + window.menuBar()->height());
        QCOMPARE(window.grab().size(), window.size() * expectedFactor);
        const QRect screen = window.screen()->availableGeometry();
        QVERIFY(qAbs(window.geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(window.geometry().center().y() - screen.center().y()) <= 1);
    }

    // Every other window kind: its client area and its start place in device pixels, and one
    // control at its form position times the factor.
    void modeWindow_data()
    {
        QTest::addColumn<shell::WindowKind>("kind");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("fixedPlace"); // the window's top left (menu bar included); null: centred
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("controlPlace");
        QTest::newRow("trainer") << shell::WindowKind::Trainer << QSize(749, 600) << QPoint(132, 101)
                                 << QStringLiteral("Command3") << QPoint(632, 536);
        QTest::newRow("cards") << shell::WindowKind::Cards << QSize(800, 600) << QPoint()
                               << QStringLiteral("cmdChance") << QPoint(112, 32);
        QTest::newRow("test") << shell::WindowKind::Test << QSize(694, 469) << QPoint()
                              << QStringLiteral("Command3") << QPoint(256, 424);
        QTest::newRow("help") << shell::WindowKind::Help << QSize(621, 425) << QPoint()
                              << QStringLiteral("Text1") << QPoint(16, 32);
        QTest::newRow("about") << shell::WindowKind::About << QSize(643, 629) << QPoint()
                               << QStringLiteral("Image2") << QPoint(352, 312);
    }

    void modeWindow()
    {
        QFETCH(shell::WindowKind, kind);
        QFETCH(QSize, client);
        QFETCH(QPoint, fixedPlace);
        QFETCH(QString, control);
        QFETCH(QPoint, controlPlace);
        shell::Launcher launcher;
        QWidget *window = launcher.open(kind, 1);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const qreal ratio = window->devicePixelRatioF();
        QCOMPARE(ratio, expectedFactor);

        QWidget *clientArea = window;
        if (auto *mainWindow = qobject_cast<QMainWindow *>(window))
            clientArea = mainWindow->centralWidget();
        QCOMPARE(clientArea->size() * ratio, client * expectedFactor);
        const QPoint clientTopLeft = device(clientArea->mapToGlobal(QPoint()), ratio);
        const QRect screen(device(window->screen()->availableGeometry().topLeft(), ratio),
                           window->screen()->availableGeometry().size() * ratio);
        const QRect frame(device(window->geometry().topLeft(), ratio), window->size() * ratio);
        if (!fixedPlace.isNull()) {
            // At 2 the trainer opens at 264, 202.
            QCOMPARE(frame.topLeft(), expectedTrainerPlace.isNull() ? device(fixedPlace, expectedFactor)
                                                                    : expectedTrainerPlace);
        } else {
            QVERIFY2(qAbs(frame.center().x() - screen.center().x()) <= ratio
                         && qAbs(frame.center().y() - screen.center().y()) <= ratio,
                     qPrintable(QStringLiteral("window at %1, %2").arg(frame.x()).arg(frame.y())));
        }
        QVERIFY2(screen.contains(frame), "the window does not fit the screen");

        QWidget *widget = window->findChild<QWidget *>(control);
        QVERIFY(widget);
        QCOMPARE(device(widget->mapToGlobal(QPoint()), ratio) - clientTopLeft,
                 device(controlPlace, expectedFactor));
        delete window; // no close question
    }
};

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fputs("usage: tst_whiteboard EXPECTED_FACTOR PROGRAM_OPTIONS...\n", stderr);
        return 2;
    }
    expectedFactor = std::atof(argv[1]);
    if (const QByteArray place = qgetenv("TRAINER_AT"); !place.isEmpty()) {
        const QList<QByteArray> xy = place.split(',');
        if (xy.size() != 2) {
            std::fputs("TRAINER_AT must be X,Y\n", stderr);
            return 2;
        }
        expectedTrainerPlace = QPoint(xy[0].toInt(), xy[1].toInt());
    }
    // The program's own command line follows the factor: argv[1] becomes the program's name.
    argv[1] = argv[0];
    shell::CommandLine options;
    if (shell::readCommandLine(argc - 1, argv + 1, options))
        return 2;
    shell::settleScaleFactor(options, argv[0]);

    int appArgc = 1;
    QApplication app(appArgc, argv);
    TestWhiteboard test;
    return QTest::qExec(&test, 1, argv);
}

#include "tst_whiteboard.moc"
