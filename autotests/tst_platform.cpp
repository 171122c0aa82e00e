// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform.h"

#include <QTest>

#include <optional>

// The platform choice made before the application object exists: what the user set is kept.
class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_saved = qgetenv("QT_QPA_PLATFORM"); m_wasSet = qEnvironmentVariableIsSet("QT_QPA_PLATFORM"); }
    void cleanup()
    {
        if (m_wasSet)
            qputenv("QT_QPA_PLATFORM", m_saved);
        else
            qunsetenv("QT_QPA_PLATFORM");
    }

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
        QTest::addColumn<std::optional<QByteArray>>("userSetting");
        QTest::addColumn<QByteArray>("after");
        const QByteArray preferred = gui::preferredPlatforms();
        QTest::newRow("unset") << std::optional<QByteArray>() << preferred;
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

        gui::choosePlatform();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), after);
        gui::choosePlatform(); // a second call changes nothing
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), after);
    }

private:
    QByteArray m_saved;
    bool m_wasSet = false;
};

QTEST_APPLESS_MAIN(TestPlatform)
#include "tst_platform.moc"
