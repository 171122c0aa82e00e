// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "monkey.h"
#include "testutil.h"

#include <QTest>

// A random pupil plays with the whole program for a few thousand events; after every event each
// open window must match the table of its states and keep its counters and fields in bounds.
// A failure names the seed and the event, so the run can be repeated.
class TestMonkey : public QObject
{
    Q_OBJECT

private:
    monkey::Figures total;

    static QString firstViolation(const monkey::Monkey &m)
    {
        return m.violations().isEmpty() ? QString() : m.violations().constFirst();
    }

private slots:
    void initTestCase() { testutil::initApp(); }

    void randomPupil_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("events");
        for (quint64 seed : {1, 2, 3, 4, 5, 6})
            QTest::addRow("seed %llu", seed) << seed << 1000;
    }
    void randomPupil()
    {
        QFETCH(quint64, seed);
        QFETCH(int, events);
        monkey::Monkey m(seed);
        while (m.figures().events < quint64(events) && m.step()) {
        }
        if (m.violations().isEmpty())
            m.closeAll();
        QVERIFY2(m.violations().isEmpty(), qPrintable(firstViolation(m)));

        const monkey::Figures &f = m.figures();
        for (size_t i = 0; i < f.trainerStates.size(); ++i)
            total.trainerStates[i] += f.trainerStates[i];
        for (size_t i = 0; i < f.cardStates.size(); ++i)
            total.cardStates[i] += f.cardStates[i];
        for (size_t i = 0; i < f.testPhases.size(); ++i)
            total.testPhases[i] += f.testPhases[i];
        for (size_t i = 0; i < f.printStates.size(); ++i)
            total.printStates[i] += f.printStates[i];
        total.pdfsSaved += f.pdfsSaved;
        total.events += f.events;
        total.boxesAnswered += f.boxesAnswered;
        total.pastes += f.pastes;
        total.windowsClosed += f.windowsClosed;
    }

    // The runs above are only worth something if they reached every row of every table.
    void theRunsReachedEveryState()
    {
        if (total.events == 0)
            QSKIP("needs the runs of randomPupil");
        for (size_t i = 0; i < total.trainerStates.size(); ++i)
            QVERIFY2(total.trainerStates[i] > 0, qPrintable(QStringLiteral("trainer state %1 never reached").arg(i)));
        for (size_t i = 0; i < total.cardStates.size(); ++i)
            QVERIFY2(total.cardStates[i] > 0, qPrintable(QStringLiteral("card state %1 never reached").arg(i)));
        for (size_t i = 0; i < total.testPhases.size(); ++i)
            QVERIFY2(total.testPhases[i] > 0, qPrintable(QStringLiteral("test phase %1 never reached").arg(i)));
        for (size_t i = 0; i < total.printStates.size(); ++i)
            QVERIFY2(total.printStates[i] > 0, qPrintable(QStringLiteral("print window state %1 never reached").arg(i)));
        QVERIFY(total.pdfsSaved > 0);
        QVERIFY(total.boxesAnswered > 0);
        QVERIFY(total.pastes > 0);
        QVERIFY(total.windowsClosed > 0);
    }

    void everyWindowOpensFreshAndClosesAgain()
    {
        monkey::Monkey m(11);
        for (int cycle = 0; cycle < 3; ++cycle)
            QVERIFY2(m.cycleAllWindows(), qPrintable(firstViolation(m)));
        QCOMPARE(m.figures().windowsOpened, quint64(3 * monkey::Monkey::windowKinds));
    }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
