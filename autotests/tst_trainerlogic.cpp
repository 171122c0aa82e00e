// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/text.h"
#include "trainer/answerentry.h"
#include "trainer/grade.h"
#include "trainer/questiongenerator.h"

#include <QTest>

#include <cmath>
#include <memory>
#include <random>

using trainer::Operation;
using trainer::NumberSize;
using trainer::OperationSet;

// Registers the two enums with the meta-type system so that QTest::addColumn and QFETCH can carry
// them in data rows.
Q_DECLARE_METATYPE(trainer::Operation)
Q_DECLARE_METATYPE(trainer::NumberSize)

namespace {

// Plays back a fixed list of uniform numbers and notes whether more were asked for.
struct Script {
    // The uniform numbers handed out in order, one for each call of the source.
    QList<double> values;
    // Index of the next value. At the end of a test it must equal values.size(), which proves the
    // generator read every scripted number.
    qsizetype used = 0;
    // Set when the generator asks for more numbers than the script holds. The source then answers
    // 0.0, so the run goes on and the later check reports it.
    bool overrun = false;

    // The returned function captures this, so the Script must outlive whatever holds the function.
    // In scriptedAttempts the Script is declared before the generator and so is destroyed after
    // it.
    trainer::UniformSource source()
    {
        return [this] {
            if (used >= values.size()) {
                overrun = true;
                return 0.0;
            }
            return values[used++];
        };
    }
};

// The engine sits in a shared_ptr so that every copy of the returned function advances one shared
// state, keeping each seed's sequence reproducible.
trainer::UniformSource seeded(std::uint64_t seed)
{
    auto engine = std::make_shared<std::mt19937_64>(seed);
    // Keeps the top 53 bits and scales them by 2^-53, giving evenly spaced doubles in [0, 1). The
    // largest, (2^53 - 1) · 2^-53, is still below 1.
    return [engine] { return static_cast<double>((*engine)() >> 11) * 0x1.0p-53; };
}

// Value-initialised to all false, then only the slot indexed by the operation's enum value is set,
// so the generator has exactly one operation to accept.
OperationSet only(Operation op)
{
    OperationSet set{};
    set[size_t(op)] = true;
    return set;
}

// The r that makes floor(bound * r) come out as value.
double pick(int value, int bound)
{
    // Returns the midpoint of [value/bound, (value+1)/bound), far from both edges so rounding
    // cannot tip the floor: pick(47, 100) = 0.475, and 100 · 0.475 = 47.5 floors to 47.
    return (value + 0.5) / bound;
}

// Feeds an entry key by key: digits, ".", "-" and "C".
trainer::AnswerEntry typed(const QString &keys)
{
    // Starts from a default entry and presses one key per character. Characters other than digits,
    // ".", "-" and "C" are skipped.
    trainer::AnswerEntry entry;
    for (QChar key : keys) {
        if (key.isDigit())
            entry.pressDigit(key.digitValue());
        else if (key == u'.')
            entry.pressPoint();
        else if (key == u'-')
            entry.pressMinus();
        else if (key == u'C')
            entry.pressClear();
    }
    return entry;
}

} // namespace

// Each private slot is one test. A slot named X_data fills the table whose rows QTest runs X once
// each.
class TestTrainerLogic : public QObject
{
    Q_OBJECT

private slots:
    // ---- question generator -------------------------------------------------------------

    void scriptedAttempts_data()
    {
        QTest::addColumn<QList<bool>>("checked"); // addition, subtraction, multiplication, division
        QTest::addColumn<NumberSize>("size");
        QTest::addColumn<QList<double>>("script");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("answer");
        QTest::addColumn<int>("attempts");

        // In these rows the first value draws the operation: 0.0 and 0.1 give addition, 0.3 and
        // 0.49 subtraction, 0.5 multiplication, and 0.75 to 0.99 division, as the expected signs
        // show. The next two values are the numbers, picked with the bound the size uses, 10 for
        // one digit.
        QTest::newRow("first attempt accepted")
            << QList<bool>{true, true, false, false} << NumberSize::OneDigit
            << QList<double>{0.1, pick(3, 10), pick(5, 10)} << " 3 +  5" << qint64(8) << 1;
        // 0 : 5 is refused; the next attempt draws its operation again and gets an addition.
        QTest::newRow("refused numbers redraw the operation")
            << QList<bool>{true, false, false, true} << NumberSize::OneDigit
            << QList<double>{0.8, pick(0, 10), pick(5, 10), 0.1, pick(3, 10), pick(5, 10)} << " 3 +  5"
            << qint64(8) << 2;
        // An unchecked operation draws no numbers.
        QTest::newRow("unchecked operation redrawn")
            << QList<bool>{false, true, false, false} << NumberSize::OneDigit
            << QList<double>{0.0, 0.3, pick(4, 10), pick(2, 10)} << " 6 -  2" << qint64(4) << 2;
        // Subtraction draws the answer and the subtrahend. 47 and 85 are shown as 47 + 85 = 132
        // minus 85, with 47 expected.
        QTest::newRow("subtraction asks backwards")
            << QList<bool>{false, true, false, false} << NumberSize::TwoDigit
            << QList<double>{0.49, pick(47, 100), pick(85, 100)} << " 132 -  85" << qint64(47) << 1;
        // Division draws the quotient (bound 50 at two digits) and the divisor. 12 and 7 are shown
        // as 12 · 7 = 84 divided by 7.
        QTest::newRow("division asks backwards")
            << QList<bool>{false, false, false, true} << NumberSize::TwoDigit
            << QList<double>{0.99, pick(12, 50), pick(7, 10)} << " 84 :  7" << qint64(12) << 1;
        // 167 · 9 = 1503 is too large, 166 · 9 = 1494 is not.
        QTest::newRow("three-digit product below 1500")
            << QList<bool>{false, false, true, false} << NumberSize::ThreeDigit
            << QList<double>{0.5, pick(167, 500), pick(9, 10), 0.5, pick(166, 500), pick(9, 10)}
            << " 166 \u00B7  9" << qint64(1494) << 2;
        // 10 · 3 is refused for its first number, so the second attempt spends three more values
        // and 11 · 0 is accepted.
        QTest::newRow("two-digit multiplication needs a first number above 10")
            << QList<bool>{false, false, true, false} << NumberSize::TwoDigit
            << QList<double>{0.5, pick(10, 50), pick(3, 10), 0.5, pick(11, 50), pick(0, 10)}
            << " 11 \u00B7  0" << qint64(0) << 2;
        // 500 + 500 = 1000 is refused at three digits, while 500 + 499 = 999 passes.
        QTest::newRow("three-digit sum of 1000 refused")
            << QList<bool>{true, false, false, false} << NumberSize::ThreeDigit
            << QList<double>{0.0, pick(500, 1000), pick(500, 1000), 0.0, pick(500, 1000), pick(499, 1000)}
            << " 500 +  499" << qint64(999) << 2;
        // Quotient 10 with divisor 9 is refused. Quotient 11 gives 99 : 9 with 11 expected.
        QTest::newRow("two-digit quotient of 10 refused")
            << QList<bool>{false, false, false, true} << NumberSize::TwoDigit
            << QList<double>{0.75, pick(10, 50), pick(9, 10), 0.75, pick(11, 50), pick(9, 10)} << " 99 :  9"
            << qint64(11) << 2;
        // Quotient 50 and divisor 2 make the dividend 100, which is refused. 101 and 1 give 101 :
        // 1.
        QTest::newRow("three-digit dividend of 100 refused")
            << QList<bool>{false, false, false, true} << NumberSize::ThreeDigit
            << QList<double>{0.75, pick(50, 500), pick(2, 10), 0.75, pick(101, 500), pick(1, 10)}
            << " 101 :  1" << qint64(101) << 2;
    }
    // Runs one question against the script. It checks the text shown, the answer, how many
    // attempts it took, and that the script was used up exactly.
    void scriptedAttempts()
    {
        QFETCH(QList<bool>, checked);
        QFETCH(NumberSize, size);
        QFETCH(QList<double>, script);
        QFETCH(QString, shown);
        QFETCH(qint64, answer);
        QFETCH(int, attempts);

        Script playback{script};
        trainer::QuestionGenerator generator(playback.source());
        const OperationSet operations{checked[0], checked[1], checked[2], checked[3]};
        const trainer::Question q = generator.next(operations, size);

        // Builds the text as each number with a leading space, joined by single spaces around the
        // sign: 3, "+" and 5 read " 3 +  5".
        QCOMPARE(QString::number(q.leftNumber()).prepend(u' ') + u' ' + q.sign() + u' '
                     + QString::number(q.rightNumber()).prepend(u' '),
                 shown);
        QCOMPARE(q.expectedAnswer(), answer);
        QCOMPARE(generator.lastAttemptCount(), attempts);
        // Together with the overrun check, this proves the generator drew exactly the scripted
        // numbers: fewer would leave values unread, and more would set overrun.
        QCOMPARE(playback.used, script.size());
        QVERIFY(!playback.overrun);
    }

    void ranges_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<NumberSize>("size");
        QTest::addColumn<QList<int>>("bounds"); // left min/max, right min/max, answer min/max

        // Short aliases, only to keep each row on one line.
        const auto h1 = NumberSize::OneDigit, h2 = NumberSize::TwoDigit, h3 = NumberSize::ThreeDigit;
        QTest::newRow("addition h1") << Operation::Addition << h1 << QList<int>{0, 9, 0, 9, 0, 18};
        QTest::newRow("addition h2") << Operation::Addition << h2 << QList<int>{0, 99, 0, 99, 0, 198};
        QTest::newRow("addition h3") << Operation::Addition << h3 << QList<int>{0, 999, 0, 999, 0, 999};
        // Subtraction builds its left number as answer plus subtrahend, so it reaches 18 and 198
        // at one and two digits. At three digits it is capped at 999, like the sum in addition.
        QTest::newRow("subtraction h1") << Operation::Subtraction << h1 << QList<int>{0, 18, 0, 9, 0, 9};
        QTest::newRow("subtraction h2") << Operation::Subtraction << h2 << QList<int>{0, 198, 0, 99, 0, 99};
        QTest::newRow("subtraction h3") << Operation::Subtraction << h3 << QList<int>{0, 999, 0, 999, 0, 999};
        QTest::newRow("multiplication h1") << Operation::Multiplication << h1 << QList<int>{0, 9, 0, 9, 0, 81};
        // Two-digit multiplication keeps its first number at 11..49. Three-digit multiplication
        // keeps it at 101..499, with the product at most 1499.
        QTest::newRow("multiplication h2") << Operation::Multiplication << h2 << QList<int>{11, 49, 0, 9, 0, 441};
        QTest::newRow("multiplication h3") << Operation::Multiplication << h3 << QList<int>{101, 499, 0, 9, 0, 1499};
        // Division never has a zero divisor or quotient. At two digits the quotient runs 11..49
        // and the dividend stays within 99; at three digits the dividend is 101..999.
        QTest::newRow("division h1") << Operation::Division << h1 << QList<int>{1, 81, 1, 9, 1, 9};
        QTest::newRow("division h2") << Operation::Division << h2 << QList<int>{11, 99, 1, 9, 11, 49};
        QTest::newRow("division h3") << Operation::Division << h3 << QList<int>{101, 999, 1, 9, 12, 499};
    }
    void ranges()
    {
        QFETCH(Operation, operation);
        QFETCH(NumberSize, size);
        QFETCH(QList<int>, bounds);

        // A different fixed seed per row, so each row is reproducible and no two rows share a
        // sequence.
        trainer::QuestionGenerator generator(seeded(20260101 + 7 * int(operation) + int(size)));
        // The starting extremes lie outside every range, so the first question replaces all four.
        long long lowLeft = 1 << 30, highLeft = -1, lowRight = 1 << 30, highRight = -1;
        for (int i = 0; i < 20000; ++i) {
            const trainer::Question q = generator.next(only(operation), size);
            // Only one operation is checked, so every returned question must be of that operation.
            QCOMPARE(q.operation, operation);
            const long long left = q.leftNumber(), right = q.rightNumber(), answer = q.expectedAnswer();
            QVERIFY2(left >= bounds[0] && left <= bounds[1], qPrintable(QString::number(left)));
            QVERIFY2(right >= bounds[2] && right <= bounds[3], qPrintable(QString::number(right)));
            QVERIFY2(answer >= bounds[4] && answer <= bounds[5], qPrintable(QString::number(answer)));
            switch (operation) {
            case Operation::Addition:
                QCOMPARE(left + right, answer);
                break;
            case Operation::Subtraction:
                QCOMPARE(left - right, answer);
                break;
            case Operation::Multiplication:
                QCOMPARE(left * right, answer);
                break;
            case Operation::Division:
                // Division is checked backwards, as answer times divisor equal to the dividend.
                // This also proves the division leaves no remainder.
                QCOMPARE(answer * right, left);
                break;
            }
            lowLeft = std::min(lowLeft, left);
            highLeft = std::max(highLeft, left);
            lowRight = std::min(lowRight, right);
            highRight = std::max(highRight, right);
        }
        // The whole range is used, not just a part of it (the rarest corners of the three-digit
        // ranges, such as 999 + 0, come once in half a million questions, so they get a little slack).
        const auto slack = [](int low, int high) { return (high - low) / 50; };
        // The slack is two percent of the range width, in integer division. For 0..999 it is 19,
        // so the highest left must reach 980; for 1..9 it is 0, and the corners must be hit
        // exactly.
        QVERIFY(lowLeft <= bounds[0] + slack(bounds[0], bounds[1]));
        QVERIFY(highLeft >= bounds[1] - slack(bounds[0], bounds[1]));
        QVERIFY(lowRight <= bounds[2] + slack(bounds[2], bounds[3]));
        QVERIFY(highRight >= bounds[3] - slack(bounds[2], bounds[3]));
    }

    // share is the expected fraction of attempts of the given operation that are accepted. For
    // addition h3, 1000 · 1001 / 2 = 500500 of the 1000 · 1000 equally likely pairs have a sum of
    // at most 999, hence 0.5005.
    void acceptedShares_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<NumberSize>("size");
        QTest::addColumn<double>("share");

        const auto h1 = NumberSize::OneDigit, h2 = NumberSize::TwoDigit, h3 = NumberSize::ThreeDigit;
        QTest::newRow("addition h1") << Operation::Addition << h1 << 1.0;
        QTest::newRow("addition h2") << Operation::Addition << h2 << 1.0;
        QTest::newRow("addition h3") << Operation::Addition << h3 << 0.5005;
        QTest::newRow("subtraction h3") << Operation::Subtraction << h3 << 0.5005;
        QTest::newRow("multiplication h1") << Operation::Multiplication << h1 << 1.0;
        // Two-digit multiplication accepts 39 of the 50 equally likely first numbers, those above
        // 10, hence 0.78. Three-digit multiplication accepts 2485 of 500 · 10 pairs, hence 0.497.
        QTest::newRow("multiplication h2") << Operation::Multiplication << h2 << 0.78;
        QTest::newRow("multiplication h3") << Operation::Multiplication << h3 << 0.497;
        // One-digit division accepts the 9 · 9 pairs without a zero out of 10 · 10. Two-digit
        // division accepts 137 of 50 · 10 pairs, for example 39 quotients for divisor 1 but only
        // quotient 11 for divisor 9, hence 0.274.
        QTest::newRow("division h1") << Operation::Division << h1 << 0.81;
        QTest::newRow("division h2") << Operation::Division << h2 << 0.274;
        QTest::newRow("division h3") << Operation::Division << h3 << 0.4082;
    }
    void acceptedShares()
    {
        QFETCH(Operation, operation);
        QFETCH(NumberSize, size);
        QFETCH(double, share);

        trainer::QuestionGenerator generator(seeded(777 + 11 * int(operation) + int(size)));
        int drawn = 0;
        int accepted = 0;
        int otherOperations = 0;
        for (int i = 0; i < 200000; ++i) {
            // attempt() exposes a single draw with its verdict, while next() keeps drawing until
            // one is accepted.
            const trainer::Attempt attempt = generator.attempt(only(operation), size);
            // An attempt that drew an unchecked operation must be marked neither checked nor
            // accepted, and it is kept out of the share.
            if (attempt.question.operation != operation) {
                QVERIFY(!attempt.operationChecked && !attempt.accepted);
                ++otherOperations;
                continue;
            }
            ++drawn;
            accepted += attempt.accepted ? 1 : 0;
        }
        // Each operation is drawn in a quarter of the attempts.
        const double quarterSigma = std::sqrt(0.25 * 0.75 / 200000);
        QVERIFY(std::abs(drawn / 200000.0 - 0.25) < 5 * quarterSigma);
        // Every attempt is either the checked operation or another one.
        QCOMPARE(drawn + otherOperations, 200000);

        const double observed = double(accepted) / drawn;
        // Five standard deviations of a binomial share. For 0.274 over about 50000 drawn attempts,
        // that is about 0.010.
        const double margin = 5 * std::sqrt(share * (1 - share) / drawn);
        QVERIFY2(std::abs(observed - share) <= margin,
                 qPrintable(QStringLiteral("observed %1, expected %2 ± %3").arg(observed).arg(share).arg(margin)));
    }

    // Because a refused attempt draws its operation again, additions crowd out the often refused
    // two-digit divisions: 1 / (1 + 0.274) of the questions are additions.
    void refusalsShiftTheMix()
    {
        trainer::QuestionGenerator generator(seeded(4242));
        // Addition and division are checked.
        const OperationSet operations{true, false, false, true};
        const int questions = 50000;
        int additions = 0;
        for (int i = 0; i < questions; ++i) {
            const trainer::Question q = generator.next(operations, NumberSize::TwoDigit);
            QVERIFY(q.operation == Operation::Addition || q.operation == Operation::Division);
            additions += q.operation == Operation::Addition ? 1 : 0;
        }
        // Both operations are drawn equally often. Additions are always accepted and divisions at
        // 0.274, so accepted questions come as 1 : 0.274, and the addition share is 1 / 1.274,
        // about 0.785.
        const double expected = 1 / 1.274;
        const double margin = 5 * std::sqrt(expected * (1 - expected) / questions);
        QVERIFY(std::abs(double(additions) / questions - expected) <= margin);
    }

    void clockSeededSourceStaysBelowOne()
    {
        // The source is seeded from the clock, so only properties that hold for any seed are
        // checked.
        const trainer::UniformSource source = trainer::clockSeededSource();
        double low = 1, high = 0;
        for (int i = 0; i < 100000; ++i) {
            const double r = source();
            QVERIFY(r >= 0 && r < 1);
            low = std::min(low, r);
            high = std::max(high, r);
        }
        // Over 100000 uniform draws, the chance of missing either end by 0.001 is about
        // 0.999^100000, which is negligible.
        QVERIFY(low < 0.001 && high > 0.999);
    }

    // ---- the entry ---------------------------------------------------------------------

    void entryKeys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");

        // The rows fix the entry rules. A point on an empty entry writes "0.", a point right after
        // a point is dropped, a minus is taken only on an empty entry, and "C" removes one
        // character at a time.
        QTest::newRow("empty") << "" << "" << 0.0;
        QTest::newRow("minus alone") << "-" << "-" << 0.0;
        QTest::newRow("point on empty") << "." << "0." << 0.0;
        QTest::newRow("trailing point") << "12." << "12." << 12.0;
        QTest::newRow("leading zeros") << "007" << "007" << 7.0;
        QTest::newRow("decimal") << "12.50" << "12.50" << 12.5;
        // A later second point is kept in the text, and the value reads only up to it: "1.2.3" is
        // worth 1.2.
        QTest::newRow("two points") << "1.2.3" << "1.2.3" << 1.2;
        QTest::newRow("negative") << "-5" << "-5" << -5.0;
        QTest::newRow("negative fraction") << "-.5" << "-.5" << -0.5;
        QTest::newRow("point twice in a row") << ".." << "0." << 0.0;
        QTest::newRow("point twice after digit") << "3.." << "3." << 3.0;
        QTest::newRow("minus only first") << "5-" << "5" << 5.0;
        QTest::newRow("minus twice") << "--7" << "-7" << -7.0;
        // A digit is refused once the text has ten characters, but a point may still make an
        // eleventh. A leading minus takes one of the ten, leaving room for nine digits.
        QTest::newRow("eleventh digit ignored") << "12345678901" << "1234567890" << 1234567890.0;
        QTest::newRow("ten digits and a point") << "1234567890." << "1234567890." << 1234567890.0;
        QTest::newRow("nothing after eleven") << "1234567890.5." << "1234567890." << 1234567890.0;
        QTest::newRow("minus and nine digits fill") << "-1234567890" << "-123456789" << -123456789.0;
        QTest::newRow("C removes the last") << "12C" << "1" << 1.0;
        QTest::newRow("C one at a time") << "1234567890.CCC" << "12345678" << 12345678.0;
        QTest::newRow("C on empty") << "C" << "" << 0.0;
        // After "C" empties the entry, a minus is taken again.
        QTest::newRow("C then minus again") << "5C-3" << "-3" << -3.0;
    }
    void entryKeys()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(double, value);
        const trainer::AnswerEntry entry = typed(keys);
        QCOMPARE(entry.text(), text);
        // No key sequence may take the text past the entry's maxLength.
        QVERIFY(entry.text().size() <= trainer::AnswerEntry::maxLength);
        QCOMPARE(entry.value(), value);
    }

    void judging_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<qint64>("answer");
        QTest::addColumn<bool>("right");

        // matches compares the entry's value with the integer answer, so leading zeros and a
        // trailing point or ".0" make no difference.
        QTest::newRow("7") << "7" << qint64(7) << true;
        QTest::newRow("07") << "07" << qint64(7) << true;
        QTest::newRow("7.") << "7." << qint64(7) << true;
        QTest::newRow("7.0") << "7.0" << qint64(7) << true;
        QTest::newRow("12.0 for 12") << "12.0" << qint64(12) << true;
        // An empty entry is no answer even when the answer is 0. "." is an answer, since it writes
        // "0.".
        QTest::newRow("empty for 0") << "" << qint64(0) << false;
        QTest::newRow("0. for 0") << "." << qint64(0) << true;
        QTest::newRow("-0 for 0") << "-0" << qint64(0) << true;
        QTest::newRow("empty for 5") << "" << qint64(5) << false;
        QTest::newRow("-7 for 7") << "-7" << qint64(7) << false;
        QTest::newRow("7.5 for 7") << "7.5" << qint64(7) << false;
        // "1.2.3" is worth 1.2, which is not 1.
        QTest::newRow("1.2.3 for 1") << "1.2.3" << qint64(1) << false;
        // 1494 is the largest three-digit product the generator can ask for.
        QTest::newRow("largest product") << "1494" << qint64(1494) << true;
    }
    void judging()
    {
        QFETCH(QString, keys);
        QFETCH(qint64, answer);
        QFETCH(bool, right);
        QCOMPARE(typed(keys).matches(answer), right);
    }

    // An entry that holds no digit is no answer, judged exactly as the empty one, whatever the
    // answer; the shared reader still takes such a text for 0 (the card selector relies on it).
    void entryWithoutDigit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("minus") << "-";
        QTest::newRow("point") << ".";
        QTest::newRow("minus and point") << "-.";
    }
    void entryWithoutDigit()
    {
        QFETCH(QString, text);
        // Several answers are tried, 0 among them, so an entry with no digit is never judged
        // right.
        for (const long long answer : {0LL, 1LL, -1LL, 6LL})
            QVERIFY2(!trainer::entryMatches(text, answer), qPrintable(QString::number(answer)));
        // common::readNumber reads such a text as 0.0.
        QCOMPARE(common::readNumber(text), 0.0);
    }

    // ---- the grade ---------------------------------------------------------------------

    void grades_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("mark");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("percent");

        // The marks follow from the rows: below one half gives 2, from one half 3, from 70 % 4,
        // and from 90 % 5. They are judged on the exact ratio, so 50 of 101 is 49.5 %, shown as "
        // 50 %" yet still mark 2.
        QTest::newRow("5 of 8") << 5 << 8 << 3 << "МОЖНО ЛУЧШЕ!" << " 62 %";
        QTest::newRow("7 of 8") << 7 << 8 << 4 << "ХОРОШАЯ РАБОТА!" << " 88 %";
        QTest::newRow("9 of 10") << 9 << 10 << 5 << "ОТЛИЧНАЯ РАБОТА!" << " 90 %";
        QTest::newRow("50 of 101") << 50 << 101 << 2 << "ПОПРОБУЙ ЕЩЕ!" << " 50 %";
        QTest::newRow("4 of 10") << 4 << 10 << 2 << "ПОПРОБУЙ ЕЩЕ!" << " 40 %";
        QTest::newRow("0 of 10") << 0 << 10 << 2 << "ПОПРОБУЙ ЕЩЕ!" << " 0 %";
        QTest::newRow("1 of 2 reaches 3") << 1 << 2 << 3 << "МОЖНО ЛУЧШЕ!" << " 50 %";
        QTest::newRow("7 of 10 reaches 4") << 7 << 10 << 4 << "ХОРОШАЯ РАБОТА!" << " 70 %";
        QTest::newRow("69 of 100 stays 3") << 69 << 100 << 3 << "МОЖНО ЛУЧШЕ!" << " 69 %";
        QTest::newRow("all right") << 12 << 12 << 5 << "ОТЛИЧНАЯ РАБОТА!" << " 100 %";
        // Percentages round halves to even: 1/8 = 12.5 % shows 12, 3/40 = 7.5 % shows 8, 29/200 =
        // 14.5 % shows 14, and 5/8 = 62.5 % shows 62.
        QTest::newRow("1 of 8 half to even") << 1 << 8 << 2 << "ПОПРОБУЙ ЕЩЕ!" << " 12 %";
        QTest::newRow("3 of 40 half to even") << 3 << 40 << 2 << "ПОПРОБУЙ ЕЩЕ!" << " 8 %";
        QTest::newRow("29 of 200 exact half") << 29 << 200 << 2 << "ПОПРОБУЙ ЕЩЕ!" << " 14 %";
    }
    void grades()
    {
        QFETCH(int, right);
        QFETCH(int, total);
        QFETCH(int, mark);
        QFETCH(QString, phrase);
        QFETCH(QString, percent);
        const trainer::Grade grade = trainer::gradeFor(right, total);
        QCOMPARE(grade.mark, mark);
        QCOMPARE(grade.phrase, phrase);
        QCOMPARE(grade.percentText, percent);
        // The picture index runs from 0 for mark 2 to 3 for mark 5.
        QCOMPARE(grade.pictureIndex(), mark - 2);
    }
};

// A QCoreApplication is enough, since these tests create no widgets.
QTEST_GUILESS_MAIN(TestTrainerLogic)
#include "tst_trainerlogic.moc"
