// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// The platform choice made before the application object exists: what the user set is kept.
// Where each system keeps teachers' tests.
class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and before each data row, saving QT_QPA_PLATFORM. qgetenv
    // gives an empty value both for an unset variable and for an empty one, so whether it was set
    // is kept on its own.
    void init() { m_saved = qgetenv("QT_QPA_PLATFORM"); m_wasSet = qEnvironmentVariableIsSet("QT_QPA_PLATFORM"); }
    void cleanup()
    {
        // Restores the variable exactly as it was, unset or set, so no row's setting reaches the
        // next row.
        if (m_wasSet)
            qputenv("QT_QPA_PLATFORM", m_saved);
        else
            qunsetenv("QT_QPA_PLATFORM");
    }

    // On Linux the preference list is xcb, then wayland. On Windows and macOS it is empty. Other
    // systems check nothing.
    void unixPrefersX11ThenWayland()
    {
#if defined(Q_OS_LINUX)
        QCOMPARE(gui::preferredPlatforms(), QByteArray("xcb;wayland"));
#elif defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
        QVERIFY(gui::preferredPlatforms().isEmpty());
#endif
    }

    void choosePlatform_data()
    {
        // std::optional tells a variable that is not set apart from one set to an empty value.
        QTest::addColumn<std::optional<QByteArray>>("userSetting");
        QTest::addColumn<QByteArray>("after");
        const QByteArray preferred = gui::preferredPlatforms();
        QTest::newRow("unset") << std::optional<QByteArray>() << preferred;
        // An empty value is replaced by the preferred list, the same as an unset one.
        QTest::newRow("empty counts as unset") << std::optional<QByteArray>("") << preferred;
        QTest::newRow("wayland") << std::optional<QByteArray>("wayland") << QByteArray("wayland");
        QTest::newRow("xcb") << std::optional<QByteArray>("xcb") << QByteArray("xcb");
        QTest::newRow("offscreen") << std::optional<QByteArray>("offscreen") << QByteArray("offscreen");
        QTest::newRow("a list of the user's own")
            << std::optional<QByteArray>("wayland;xcb") << QByteArray("wayland;xcb");
        QTest::newRow("with plugin options")
            << std::optional<QByteArray>("xcb:nograb") << QByteArray("xcb:nograb");
    }
    void choosePlatform()
    {
        QFETCH(std::optional<QByteArray>, userSetting);
        QFETCH(QByteArray, after);
        if (userSetting)
            qputenv("QT_QPA_PLATFORM", *userSetting);
        else
            qunsetenv("QT_QPA_PLATFORM");

        // The function is called twice. The second call must keep what the first left, including a
        // user's list or plugin options.
        gui::choosePlatform();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), after);
        gui::choosePlatform(); // a second call changes nothing
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), after);
    }

    // The user's folder first, then the ones for every user of the computer.
    void teachersTestFolders()
    {
        // QTEST_APPLESS_MAIN creates no application object, so this function makes its own for
        // QStandardPaths and applicationDirPath. argc must outlive the application, and it does
        // because both are locals of this function.
        int argc = 1;
        char name[] = "tst_platform";
        char *argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        const QStringList folders = gui::standardTestFolders();
#if defined(Q_OS_WIN)
        // %LOCALAPPDATA%, %PROGRAMDATA% and a tests folder beside the program, nothing else.
        const QString program = QCoreApplication::applicationDirPath();
        QCOMPARE(folders.size(), 3);
        QCOMPARE(folders[0], QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/cifrograi/tests"));
        QVERIFY2(folders[1].endsWith(QStringLiteral("/cifrograi/tests")) && !folders[1].startsWith(program), qPrintable(folders[1]));
        // PROGRAMDATA is compared after its backslashes are turned into slashes, and case is
        // ignored because Windows paths ignore case.
        QVERIFY2(QDir(folders[1]).absolutePath().compare(qEnvironmentVariable("PROGRAMDATA").replace(u'\\', u'/')
                                                              + QStringLiteral("/cifrograi/tests"), Qt::CaseInsensitive) == 0,
                 qPrintable(folders[1]));
        QCOMPARE(folders[2], program + QStringLiteral("/tests"));
#else
        // XDG: the user's data folder, then the system's in their order.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // The XDG variables point into a temporary folder, so the result is known. The user's data
        // folder comes first, then each XDG_DATA_DIRS entry in order, each with "cifrograi/tests"
        // added.
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("home"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(root.filePath(QStringLiteral("local")) + QLatin1Char(':') + root.filePath(QStringLiteral("usr"))));
        QCOMPARE(gui::standardTestFolders(),
                 QStringList({root.filePath(QStringLiteral("home/cifrograi/tests")), root.filePath(QStringLiteral("local/cifrograi/tests")),
                              root.filePath(QStringLiteral("usr/cifrograi/tests"))}));
        // On this branch the list is computed again after the variables are set, so the first
        // result is not used.
        Q_UNUSED(folders)
#endif
        // Tests put folders of their own in place, and give them back.
        gui::replaceStandardTestFolders({QStringLiteral("/a"), QStringLiteral("/b")});
        QCOMPARE(gui::standardTestFolders(), QStringList({QStringLiteral("/a"), QStringLiteral("/b")}));
        // An empty list brings back the standard folders.
        gui::replaceStandardTestFolders({});
        QVERIFY(!gui::standardTestFolders().contains(QStringLiteral("/a")));
    }

private:
    // Holds the value of QT_QPA_PLATFORM saved by init() for cleanup().
    QByteArray m_saved;
    bool m_wasSet = false;
};

// With no application object, choosePlatform runs here as it would before the program's own
// application object exists.
QTEST_APPLESS_MAIN(TestPlatform)
#include "tst_platform.moc"
