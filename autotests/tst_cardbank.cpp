// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QRegularExpression>
#include <QTest>

#include "cards/keypad.h"
#include "cards/taskcard.h"

#include <optional>

namespace {

// A small evaluator for the cards' lines: whole numbers, · : + - and brackets, the usual
// precedence, left to right. Any division that leaves a remainder makes the result empty.
class Evaluator
{
public:
    // Parses the whole text as one sum and accepts the result only if parsing stopped at the end.
    // For example, "2+3·4" reads 2, then 3·4 = 12, and gives 14, while "(3+4" and "x+1" give no
    // value.
    static std::optional<qint64> value(const QString &text)
    {
        Evaluator e(text);
        const std::optional<qint64> result = e.sum();
        // Without the position check, text with an unreadable tail would still pass: "7)" would
        // read as 7 and leave ")" behind.
        if (!result || e.m_pos != text.size())
            return std::nullopt;
        return result;
    }

private:
    explicit Evaluator(const QString &text)
        : m_text(text)
    {
    }

    // Lowest precedence level: a chain of products joined by + or -, folded from the left, so
    // "20-5-3" becomes (20-5)-3 = 12 rather than 20-(5-3).
    std::optional<qint64> sum()
    {
        std::optional<qint64> left = product();
        // The loop stops as soon as a product fails, and the empty result is passed upward. A
        // failed right-hand side returns empty at once, so no partial sum survives.
        while (left && m_pos < m_text.size() && (peek() == u'+' || peek() == u'-')) {
            const QChar sign = m_text.at(m_pos++);
            const std::optional<qint64> right = product();
            if (!right)
                return std::nullopt;
            left = sign == u'+' ? *left + *right : *left - *right;
        }
        return left;
    }

    // Middle precedence level: factors joined by the dot (multiplication) or ':' (division),
    // folded left to right.
    std::optional<qint64> product()
    {
        std::optional<qint64> left = factor();
        while (left && m_pos < m_text.size() && (peek() == QChar(0x00B7) || peek() == u':')) {
            const QChar sign = m_text.at(m_pos++);
            const std::optional<qint64> right = factor();
            if (!right)
                return std::nullopt;
            if (sign == u':') {
                // Zero is tested before the remainder, so no modulo by zero is ever taken. "7:0"
                // and "7:2" (remainder 1) both give no value, while "640:(25-9)" gives 640:16 =
                // 40.
                if (*right == 0 || *left % *right != 0)
                    return std::nullopt;
                left = *left / *right;
            } else {
                left = *left * *right;
            }
        }
        return left;
    }

    // Highest level: a bracketed sum or a run of decimal digits. There is no unary minus, so a '-'
    // where a number is expected makes the factor fail.
    std::optional<qint64> factor()
    {
        if (m_pos < m_text.size() && peek() == u'(') {
            ++m_pos;
            const std::optional<qint64> inner = sum();
            // The closing bracket must follow the inner sum directly. Running out of text here is
            // how "(3+4" fails.
            if (!inner || m_pos >= m_text.size() || peek() != u')')
                return std::nullopt;
            ++m_pos;
            return inner;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && peek().isDigit())
            ++m_pos;
        // No digit at this point (a letter, a sign or the end of the text) makes the factor fail.
        if (m_pos == start)
            return std::nullopt;
        const QString digits = m_text.mid(start, m_pos - start);
        // A lone "0" is still accepted, which the card whose answer is x=0 depends on.
        if (digits.size() > 1 && digits.startsWith(u'0'))
            return std::nullopt; // numbers are written without leading zeros
        return digits.toLongLong();
    }

    // Callers check m_pos against the size first, because at() must not be given the end position.
    QChar peek() const { return m_text.at(m_pos); }

    QString m_text;
    qsizetype m_pos = 0;
};

// Whether "left=right" holds once x is given a value.
bool holds(const QString &line, qint64 x)
{
    // Writes the value of x in place of every 'x' before splitting at '='. For example,
    // "15·(x:6)=90" with x = 36 becomes "15·(36:6)=90", and 36:6 = 6, 15·6 = 90. A negative x puts
    // a minus where a number is expected, so such a line never holds.
    const QStringList sides = QString(line).replace(u'x', QString::number(x)).split(u'=');
    // A line with no '=' or with more than one is rejected rather than compared.
    if (sides.size() != 2)
        return false;
    const auto left = Evaluator::value(sides[0]);
    const auto right = Evaluator::value(sides[1]);
    return left && right && *left == *right;
}

// The six lines of one equation on a card, in the order a pupil works through them.
struct Column {
    QString equation, step1, step2, step3, answer, check;
};

// Equation 1 takes the fields numbered 1; any other number selects the second equation's fields.
Column column(const cards::TaskCard &card, int equation)
{
    if (equation == 1)
        return {card.equation1, card.step11, card.step12, card.step13, card.answer1, card.check1};
    return {card.equation2, card.step21, card.step22, card.step23, card.answer2, card.check2};
}


} // namespace

class TestCardBank : public QObject
{
    Q_OBJECT

private slots:
    void evaluatorReadsTheCardsSigns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<bool>("valid");
        // Each valid row gives the expected value. Invalid rows carry 0, which the test never
        // compares.
        QTest::newRow("precedence") << QString::fromUtf16(u"2+3·4") << qint64(14) << true;
        QTest::newRow("left to right") << QString::fromUtf16(u"20-5-3") << qint64(12) << true;
        QTest::newRow("brackets") << QString::fromUtf16(u"(420-380)·50") << qint64(2000) << true;
        QTest::newRow("division") << QString::fromUtf16(u"640:(25-9)") << qint64(40) << true;
        QTest::newRow("remainder") << QString::fromUtf16(u"7:2") << qint64(0) << false;
        QTest::newRow("by zero") << QString::fromUtf16(u"7:0") << qint64(0) << false;
        QTest::newRow("open bracket") << QString::fromUtf16(u"(3+4") << qint64(0) << false;
        QTest::newRow("leading zero") << QString::fromUtf16(u"07") << qint64(0) << false;
        QTest::newRow("letter") << QString::fromUtf16(u"x+1") << qint64(0) << false;
    }
    void evaluatorReadsTheCardsSigns()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QFETCH(bool, valid);
        const auto result = Evaluator::value(text);
        QCOMPARE(result.has_value(), valid);
        if (valid)
            QCOMPARE(*result, value);
    }

    // Builds the set of characters on the keypad's character keys, then requires every line of
    // both equations of every card to be non-empty, at most 17 characters long, and typed only
    // from that set.
    void everyLineIsTypeableOnTheKeypad()
    {
        QString keypadCharacters;
        for (int i = 0; i < cards::keypad::characterKeyCount; ++i)
            keypadCharacters += cards::keypad::keyCharacter(i);
        for (int n = cards::firstCard; n <= cards::lastCard; ++n) {
            for (int e = 1; e <= 2; ++e) {
                const Column c = column(cards::cardBank(n), e);
                for (const QString &line : {c.equation, c.step1, c.step2, c.step3, c.answer, c.check}) {
                    const QByteArray where = QStringLiteral("card %1: \"%2\"").arg(n).arg(line).toUtf8();
                    QVERIFY2(!line.isEmpty() && line.size() <= 17, where);
                    for (QChar ch : line)
                        QVERIFY2(keypadCharacters.contains(ch), where);
                }
            }
        }
    }

    // Checks that each card's solution steps follow from one another. For example, card 2 equation
    // 1 "7·(x-47)=63" gives U = "x-47", step 1 "x-47=63:7" with v = 9, since 7·9 = 63. Step 2 is
    // "x-47=9", step 3 is "x=9+47" with value 56, and 56-47 = 9. The answer is "x=56" and the
    // check is "7·(56-47)=63".
    void everyLineFollowsFromTheOneBefore()
    {
        for (int n = cards::firstCard; n <= cards::lastCard; ++n) {
            for (int e = 1; e <= 2; ++e) {
                const Column c = column(cards::cardBank(n), e);
                const QByteArray where = QStringLiteral("card %1 equation %2").arg(n).arg(e).toUtf8();

                // The bracketed part U of the equation, e.g. "x:6".
                static const QRegularExpression bracket(QStringLiteral("\\(([^()]*)\\)"));
                // Captures the first bracketed part that holds no further brackets. An equation
                // without brackets yields an empty U, which the next check rejects.
                const QString u = bracket.match(c.equation).captured(1);
                // Requiring exactly one x in U and in the whole equation means that replacing the
                // bracket by v leaves no x behind.
                QVERIFY2(u.count(u'x') == 1 && c.equation.count(u'x') == 1, where);

                // Step 1: "U=" and an expression of two numbers whose value v makes the
                // equation true when it stands for the bracket.
                QVERIFY2(c.step1.startsWith(u + u'='), where);
                // The text after "U=" is its right-hand side.
                const QString rhs1 = c.step1.mid(u.size() + 1);
                // Exactly two unsigned numbers joined by one of the four signs, with nothing else.
                static const QRegularExpression twoNumbers(QStringLiteral("^\\d+[-+:\u00b7]\\d+$"));
                QVERIFY2(twoNumbers.match(rhs1).hasMatch(), where);
                const auto v = Evaluator::value(rhs1);
                QVERIFY2(v.has_value() && *v >= 3, where);
                // The x passed here is never used, because the bracket, the only place x occurs,
                // has already been replaced by v.
                QVERIFY2(holds(QString(c.equation).replace(u'(' + u + u')', QString::number(*v)), 0), where);

                // Step 2: "U=v".
                QCOMPARE(c.step2, u + u'=' + QString::number(*v));

                // Step 3: "x=" and an expression of two numbers that makes U equal v.
                QVERIFY2(c.step3.startsWith(QStringLiteral("x=")), where);
                // Step 3 is held to the same two-number form as step 1.
                QVERIFY2(twoNumbers.match(c.step3.mid(2)).hasMatch(), where);
                const auto n3 = Evaluator::value(c.step3.mid(2));
                QVERIFY2(n3.has_value() && *n3 >= 0, where);
                // Substitutes step 3's value for x in "U=v"; in the example, "x-47=9" with x = 56.
                QVERIFY2(holds(u + u'=' + QString::number(*v), *n3), where);

                // The answer is the value of step 3, it solves the equation, and the check line
                // is the equation with the answer in place of x.
                QCOMPARE(c.answer, QStringLiteral("x=") + QString::number(*n3));
                QVERIFY2(holds(c.equation, *n3), where);
                QCOMPARE(c.check, QString(c.equation).replace(u'x', QString::number(*n3)));
                // The check line contains no x, so the 0 is never used; the line must simply be
                // true arithmetic.
                QVERIFY2(holds(c.check, 0), where);
            }
        }
    }

    // The order of the two numbers in a step follows the card, not a single rule.
    void numberOrderAsOnTheCard_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("equation");
        QTest::addColumn<QString>("step1");
        QTest::addColumn<QString>("step3");
        const auto t = [](const char16_t *s) { return QString::fromUtf16(s); };
        // Each row fixes the exact text of steps 1 and 3. The first five rows show orders that
        // differ from the rows labelled "usual".
        QTest::newRow("44 (2)") << 44 << 2 << t(u"24·x=18·4") << t(u"x=72:24");
        QTest::newRow("57 (2)") << 57 << 2 << t(u"x-46=9·6") << t(u"x=54+46");
        QTest::newRow("77 (2)") << 77 << 2 << t(u"x·2=18+2") << t(u"x=20:2");
        QTest::newRow("12 (1)") << 12 << 1 << t(u"x:3=78:6") << t(u"x=13·3");
        QTest::newRow("15 (2)") << 15 << 2 << t(u"x-14=32:8") << t(u"x=14+4");
        QTest::newRow("usual x:b") << 68 << 1 << t(u"x:9=45:5") << t(u"x=9·9");
        QTest::newRow("usual x-b") << 2 << 1 << t(u"x-47=63:7") << t(u"x=9+47");
        QTest::newRow("usual (U):a") << 2 << 2 << t(u"x+40=8·9") << t(u"x=72-40");
        // Step 3 evaluates to 0, so the answer line is "x=0".
        QTest::newRow("solution 0") << 93 << 1 << t(u"90-x=150-60") << t(u"x=90-90");
    }
    void numberOrderAsOnTheCard()
    {
        QFETCH(int, card);
        QFETCH(int, equation);
        QFETCH(QString, step1);
        QFETCH(QString, step3);
        const Column c = column(cards::cardBank(card), equation);
        QCOMPARE(c.step1, step1);
        QCOMPARE(c.step3, step3);
    }

    // Rows list all twelve equation lines of a card in the order they are read back in the test.
    // Each row also gives the card's solution text, with its leading space, and its problem
    // answer.
    void fiveCardsInFull_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("solution");
        QTest::addColumn<QString>("answer");
        const auto t = [](const char16_t *s) { return QString::fromUtf16(s); };
        QTest::newRow("1") << 1
                           << QStringList{t(u"15·(x:6)=90"), t(u"x:6=90:15"), t(u"x:6=6"), t(u"x=6·6"), t(u"x=36"),
                                          t(u"15·(36:6)=90"), t(u"(92:x)·19=76"), t(u"92:x=76:19"), t(u"92:x=4"),
                                          t(u"x=92:4"), t(u"x=23"), t(u"(92:23)·19=76")}
                           << t(u" Решение: 1)24·4=96; 2)96:3=32 (книги)") << t(u"32");
        QTest::newRow("2") << 2
                           << QStringList{t(u"7·(x-47)=63"), t(u"x-47=63:7"), t(u"x-47=9"), t(u"x=9+47"), t(u"x=56"),
                                          t(u"7·(56-47)=63"), t(u"(x+40):9=8"), t(u"x+40=8·9"), t(u"x+40=72"),
                                          t(u"x=72-40"), t(u"x=32"), t(u"(32+40):9=8")}
                           << t(u" Решение: 1) 6·7=42; 2) 9·3=27; 3) 42+27=69 (кг. ягод)") << t(u"69");
        QTest::newRow("33") << 33
                            << QStringList{t(u"(12·x)-15=45"), t(u"12·x=45+15"), t(u"12·x=60"), t(u"x=60:12"),
                                           t(u"x=5"), t(u"(12·5)-15=45"), t(u"(x·8)·3=96"), t(u"x·8=96:3"),
                                           t(u"x·8=32"), t(u"x=32:8"), t(u"x=4"), t(u"(4·8)·3=96")}
                            << t(u" Решение: 1)24:3=8(дм)") << t(u"8");
        QTest::newRow("63") << 63
                            << QStringList{t(u"(x·7)·2=98"), t(u"x·7=98:2"), t(u"x·7=49"), t(u"x=49:7"), t(u"x=7"),
                                           t(u"(7·7)·2=98"), t(u"(180·x)+160=700"), t(u"180·x=700-160"),
                                           t(u"180·x=540"), t(u"x=540:180"), t(u"x=3"), t(u"(180·3)+160=700")}
                            << t(u" Решение: 1)4·18=72; 2)15·2=30; 3)72+30=102; 4)102:6=17(литров)") << t(u"17");
        QTest::newRow("93") << 93
                            << QStringList{t(u"(90-x)+60=150"), t(u"90-x=150-60"), t(u"90-x=90"), t(u"x=90-90"),
                                           t(u"x=0"), t(u"(90-0)+60=150"), t(u"240-(x·3)=90"), t(u"x·3=240-90"),
                                           t(u"x·3=150"), t(u"x=150:3"), t(u"x=50"), t(u"240-(50·3)=90")}
                            << t(u" Решение: 1)14:2=7; 2)42:7=6(ведер)") << t(u"6");
    }
    void fiveCardsInFull()
    {
        QFETCH(int, number);
        QFETCH(QStringList, lines);
        QFETCH(QString, solution);
        QFETCH(QString, answer);
        const cards::TaskCard &c = cards::cardBank(number);
        // Must keep the same order as the rows' lists, or equal cards would compare unequal.
        const QStringList actual{c.equation1, c.step11, c.step12, c.step13, c.answer1, c.check1,
                                 c.equation2, c.step21, c.step22, c.step23, c.answer2, c.check2};
        QCOMPARE(actual, lines);
        QCOMPARE(c.solutionText, solution);
        QCOMPARE(c.problemAnswer, answer);
    }

    void repeatedEquationsOfTheBank()
    {
        // Cards 23 and 42 share both equations, and cards 1 and 14 share the first step of their
        // second equation.
        QCOMPARE(cards::cardBank(23).equation1, cards::cardBank(42).equation1);
        QCOMPARE(cards::cardBank(23).equation2, cards::cardBank(42).equation2);
        QCOMPARE(cards::cardBank(1).step21, cards::cardBank(14).step21);
        // Both repeats of "(x:4)·5=45" write their step 3 as v·b.
        QCOMPARE(cards::cardBank(23).step23, cards::cardBank(42).step23);
        QCOMPARE(cards::cardBank(42).step23, QString::fromUtf16(u"x=9·4"));
    }

    // The longest check line across all cards is 17 characters, the same bound the keypad test
    // puts on every line. Problem answers are at most five characters, as in "48000", and every
    // solution text starts with " Решение: ".
    void longestLineAndLargestProblemAnswers()
    {
        QCOMPARE(cards::cardBank(64).check2, QString::fromUtf16(u"(420-380)·50=2000"));
        int longest = 0;
        for (int n = cards::firstCard; n <= cards::lastCard; ++n) {
            const cards::TaskCard &c = cards::cardBank(n);
            for (const QString &line : {c.check1, c.check2})
                longest = std::max(longest, int(line.size()));
            QVERIFY(!c.problemAnswer.isEmpty() && c.problemAnswer.size() <= 5);
            QVERIFY(!c.problemText.isEmpty());
            QVERIFY(c.solutionText.startsWith(QStringLiteral(" Решение: ")));
        }
        QCOMPARE(longest, 17);
        QCOMPARE(cards::cardBank(3).problemAnswer, QStringLiteral("48000"));
        QCOMPARE(cards::cardBank(22).problemAnswer, QStringLiteral("10200"));
    }
};

// Creates no application object, since these tests read only the card bank and the keypad's
// characters.
QTEST_APPLESS_MAIN(TestCardBank)
#include "tst_cardbank.moc"
