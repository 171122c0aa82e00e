// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTest>

#include "cards/cardcheck.h"
#include "cards/keypad.h"

#include <climits>

using namespace cards;

// Exercises the keypad helpers and the answer-checking helpers as plain functions, without
// building any window.
class TestCardKeypad : public QObject
{
    Q_OBJECT

private slots:
    // Joins the characters of key indexes 0 up to characterKeyCount - 1 and compares the result
    // with an 18-character row, so characterKeyCount must be 18 for this to pass.
    void keysWriteTheirCaptions()
    {
        QString all;
        for (int i = 0; i < keypad::characterKeyCount; ++i)
            all += keypad::keyCharacter(i);
        QCOMPARE(all, QString::fromUtf16(u"0123456789():·-+x="));
        // Index 13 must be the middle dot U+00B7, not a full stop, because the solution checker
        // and the card texts use that dot for multiplication.
        QCOMPARE(keypad::keyCharacter(13).unicode(), char16_t(0x00B7));
        // Index 16 must be the Latin small x (U+0078), the same letter the pupil writes in "x=36",
        // not a multiplication sign.
        QCOMPARE(keypad::keyCharacter(16).unicode(), char16_t(0x0078));
    }

    // Fields 2 to 11 hold 17 characters each, field 12 holds 5, and field 13 is unbounded, which
    // shows up as INT_MAX.
    void limits_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("limit");
        for (int field = 2; field <= 11; ++field)
            QTest::addRow("field %d", field) << field << 17;
        QTest::newRow("problem answer") << 12 << 5;
        QTest::newRow("scratch line") << 13 << INT_MAX;
    }
    void limits()
    {
        QFETCH(int, field);
        QFETCH(int, limit);
        QCOMPARE(keypad::fieldLimit(field), limit);
    }

    // Each row gives a starting line, the field's limit, and the line expected after the '5' key.
    // With sixteen characters and a limit of 17 the key adds the seventeenth character. With
    // seventeen characters it is ignored rather than replacing the last character.
    void characterKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("after");
        const QString sixteen(16, u'7');
        QTest::newRow("empty") << QString() << 17 << QStringLiteral("5");
        QTest::newRow("at the end") << QStringLiteral("x:6=9") << 17 << QStringLiteral("x:6=95");
        QTest::newRow("last place") << sixteen << 17 << sixteen + u'5';
        QTest::newRow("full line") << sixteen + u'1' << 17 << sixteen + u'1';
        QTest::newRow("answer box full") << QStringLiteral("48000") << 5 << QStringLiteral("48000");
        QTest::newRow("answer box") << QStringLiteral("1020") << 5 << QStringLiteral("10205");
        // A 40-character scratch line still grows, because its limit is INT_MAX.
        QTest::newRow("scratch line") << QString(40, u'1') << INT_MAX << QString(40, u'1') + u'5';
    }
    void characterKey()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, after);
        // withKey returns the new line, and the test compares only that returned value.
        QCOMPARE(keypad::withKey(text, u'5', limit), after);
    }

    // withoutLast on an empty line must give an empty line rather than fail. On any other line it
    // drops exactly one character, as in "x=36" becoming "x=3".
    void correctionKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("one") << QStringLiteral("x") << QString();
        QTest::newRow("last only") << QStringLiteral("x=36") << QStringLiteral("x=3");
    }
    void correctionKey()
    {
        QFETCH(QString, text);
        QFETCH(QString, after);
        QCOMPARE(keypad::withoutLast(text), after);
    }

    // The expected table is indexed by from - 2. Starting from field 13, for example, the lookup
    // reads expected[11], which is 2, so tab wraps from the scratch line back to the first step
    // line.
    void tabVisitsEveryFieldInTurn()
    {
        const int expected[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 2};
        for (int from = 2; from <= 13; ++from)
            QCOMPARE(keypad::nextField(from), expected[from - 2]);
    }

    // Judging is an exact text match against "x=36". A missing "x=", a capital X, a leading zero,
    // a trailing blank and an empty line all count as wrong.
    void judging_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("right");
        QTest::newRow("same") << QStringLiteral("x=36") << true;
        QTest::newRow("number alone") << QStringLiteral("36") << false;
        QTest::newRow("capital X") << QStringLiteral("X=36") << false;
        QTest::newRow("leading zero") << QStringLiteral("x=036") << false;
        QTest::newRow("blank") << QStringLiteral("x=36 ") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void judging()
    {
        QFETCH(QString, written);
        QFETCH(bool, right);
        QCOMPARE(check::isRight(written, QStringLiteral("x=36")), right);
    }

    // Zero to three right answers map to fixed percentages that are not evenly spaced: 35% for one
    // and 65% for two.
    void scores()
    {
        QCOMPARE(check::scoreText(0), QStringLiteral("0%"));
        QCOMPARE(check::scoreText(1), QStringLiteral("35%"));
        QCOMPARE(check::scoreText(2), QStringLiteral("65%"));
        QCOMPARE(check::scoreText(3), QStringLiteral("100%"));
        QCOMPARE(check::verdictText(true), QStringLiteral("правильно"));
        QCOMPARE(check::verdictText(false), QStringLiteral("неправильно"));
    }
};

// The appless main creates no application object, which is enough here because no test builds a
// widget.
QTEST_APPLESS_MAIN(TestCardKeypad)
#include "tst_cardkeypad.moc"
