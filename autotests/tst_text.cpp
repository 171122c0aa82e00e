// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/text.h"

#include <QTest>

// Tests the text helpers in common: the spaced and plain number forms, the minutes-and-seconds
// clock text, lenient number reading and half-even rounding. Each check comes as a pair of slots:
// the _data slot declares typed columns and adds named rows, and Qt runs the matching slot once
// per row, where QFETCH pulls each column by name and type. readNumberIgnoresLocale stands alone
// and switches the default locale for its duration.
class TestText : public QObject
{
    Q_OBJECT

private slots:
    void spacedAndPlain_data()
    {
        // Column types must match the QFETCH types exactly, so literals are wrapped in qint64
        // rather than left as int.
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("spaced");
        QTest::addColumn<QString>("plain");
        // spacedForm pads a non-negative number with one leading space and plainForm gives bare
        // digits; neither groups thousands, so 48000 stays "48000".
        QTest::newRow("zero") << qint64(0) << " 0" << "0";
        QTest::newRow("seven") << qint64(7) << " 7" << "7";
        QTest::newRow("hundred") << qint64(100) << " 100" << "100";
        QTest::newRow("no grouping") << qint64(48000) << " 48000" << "48000";
        // A negative number puts its minus sign where the space would be, so both forms read "-5".
        QTest::newRow("negative takes the space") << qint64(-5) << "-5" << "-5";
    }
    void spacedAndPlain()
    {
        QFETCH(qint64, value);
        QFETCH(QString, spaced);
        QFETCH(QString, plain);
        QCOMPARE(common::spacedForm(value), spaced);
        QCOMPARE(common::plainForm(value), plain);
    }

    void clockText_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << " 0 мин. 0 сек.";
        QTest::newRow("first second") << qint64(1) << " 0 мин. 1 сек.";
        QTest::newRow("59") << qint64(59) << " 0 мин. 59 сек.";
        QTest::newRow("60") << qint64(60) << " 1 мин. 0 сек.";
        QTest::newRow("125") << qint64(125) << " 2 мин. 5 сек.";
        // Minutes are never carried into hours: 3600 s gives 60 min 0 s, and 36059 s gives 600 min
        // 59 s.
        QTest::newRow("an hour, no hours") << qint64(3600) << " 60 мин. 0 сек.";
        QTest::newRow("ten hours") << qint64(36000 + 59) << " 600 мин. 59 сек.";
    }
    void clockText()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(common::clockText(seconds), text);
    }

    void readNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        // readNumber keeps the longest leading number: blanks, an optional minus, ASCII digits and
        // at most one point. It stops at anything else, and yields 0 when no digit is read.
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("minus alone") << "-" << 0.0;
        QTest::newRow("zero point") << "0." << 0.0;
        QTest::newRow("trailing point") << "12." << 12.0;
        QTest::newRow("leading zeros") << "007" << 7.0;
        QTest::newRow("fraction") << "12.50" << 12.5;
        // The second point ends the number, so "1.2.3" reads as 1.2.
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("negative") << "-5" << -5.0;
        QTest::newRow("negative fraction") << "-.5" << -0.5;
        QTest::newRow("minus point") << "-." << 0.0;
        QTest::newRow("point alone") << "." << 0.0;
        QTest::newRow("selector entry") << " 7" << 7.0;
        QTest::newRow("selector 100") << " 100" << 100.0;
        QTest::newRow("blanks and tab") << " \t 42" << 42.0;
        QTest::newRow("stops at a letter") << "12abc" << 12.0;
        QTest::newRow("letter first") << "x12" << 0.0;
        QTest::newRow("minus after digits stops") << "5-3" << 5.0;
        QTest::newRow("no plus sign") << "+5" << 0.0;
        QTest::newRow("no comma") << "3,5" << 3.0;
        QTest::newRow("arabic-indic digits are not digits") << QString::fromUtf8("٣") << 0.0;
        QTest::newRow("ten digits and a point") << "1234567890." << 1234567890.0;
    }
    void readNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(common::readNumber(text), number);
    }

    void readNumberIgnoresLocale()
    {
        // The previous default is restored before QCOMPARE, because a failed compare returns from
        // the slot and would leave Russian as the default for later tests.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Russian)); // decimal comma
        const double value = common::readNumber(u"12.5");
        QLocale::setDefault(before);
        QCOMPARE(value, 12.5);
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("rounded");
        // Exact halves go to the even neighbour, so 12.5 becomes 12 and 87.5 becomes 88. Values
        // off the half round normally, so 62.4999 becomes 62.
        QTest::newRow("12.5 down to even") << 12.5 << qint64(12);
        QTest::newRow("87.5 up to even") << 87.5 << qint64(88);
        QTest::newRow("0.5") << 0.5 << qint64(0);
        QTest::newRow("1.5") << 1.5 << qint64(2);
        QTest::newRow("49.5") << 49.5 << qint64(50);
        QTest::newRow("below half") << 62.4999 << qint64(62);
        QTest::newRow("above half") << 62.5001 << qint64(63);
        QTest::newRow("whole") << 100.0 << qint64(100);
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(qint64, rounded);
        QCOMPARE(common::roundHalfEven(value), rounded);
    }
};

// The slots run without an application object, since these helpers need none.
QTEST_APPLESS_MAIN(TestText)
#include "tst_text.moc"
