// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QRegularExpression>
#include <QTest>

#include "testmode/testattempt.h"
#include "testmode/testbank.h"

#include <functional>
#include <optional>
#include <set>

using testmode::TestAttempt;
using testmode::TestQuestion;
using testmode::questionCount;
using testmode::testBank;
using testmode::variantCount;
using testmode::variantQuestions;

namespace {

// The unknown in the equation questions is this Cyrillic letter, not a Latin x. The equation check
// puts each answer in its place, and its pattern accepts the letter only on the left of "=".
constexpr QChar cyrillicX(0x0445);

// Evaluates "810+90", "58:2", "300·5" with the school's signs; · and : bind tighter than + and -.
// Returns nothing for a division that leaves a remainder or for anything it cannot read.
std::optional<qint64> evaluate(QStringView expression)
{
    // Closed products waiting for + or - go into terms, and signs keeps the operator after each
    // one, so the two lists always grow together. The product still being built stays in product
    // until the end.
    QList<qint64> terms;
    QList<QChar> signs;
    qsizetype i = 0;
    // Reads a run of digits from the shared index i and leaves i just past it. Finding no digit at
    // i gives nothing, which is how a trailing sign, two signs in a row or an empty expression are
    // refused.
    auto readNumber = [&]() -> std::optional<qint64> {
        const qsizetype start = i;
        while (i < expression.size() && expression[i].isDigit())
            ++i;
        if (i == start)
            return std::nullopt;
        return expression.mid(start, i - start).toLongLong();
    };
    // A leading sign such as "-5" is refused, because the first thing read must be a number.
    auto first = readNumber();
    if (!first)
        return std::nullopt;
    qint64 product = *first;
    while (i < expression.size()) {
        // The character after each number is taken as the operator, so a space or any other
        // character reaches the last branch and is refused.
        const QChar op = expression[i++];
        const auto next = readNumber();
        if (!next)
            return std::nullopt;
        // The middle dot multiplies. Multiplication and division both act left to right on the
        // running product, so "63:7·5" gives 9 and then 45.
        if (op == QChar(0x00B7)) {
            product *= *next;
        } else if (op == u':') {
            // Division by zero, or a quotient that would not be whole, makes the expression
            // unreadable. An answer that does not divide exactly therefore never counts as solving
            // an equation.
            if (*next == 0 || product % *next != 0)
                return std::nullopt;
            product /= *next;
        } else if (op == u'+' || op == u'-') {
            // A + or - closes the current product and starts a new one with the next number.
            terms.append(product);
            signs.append(op);
            product = *next;
        } else {
            return std::nullopt;
        }
    }
    // With no + or -, the single product is the result. Otherwise the sum starts from the first
    // closed term, and each sign k applies to the next closed term, or to the open product for the
    // last sign. For "63:7·5+30" terms is [45], signs is [+] and product is 30, so the sum is 75;
    // "679-374" gives 305.
    qint64 sum = terms.isEmpty() ? product : terms.first();
    for (qsizetype k = 0; k < signs.size(); ++k) {
        const qint64 value = k + 1 < terms.size() ? terms[k + 1] : product;
        sum += signs[k] == u'+' ? value : -value;
    }
    return sum;
}

// Chooses answers through the attempt, question by question from the first.
void answerAll(TestAttempt &attempt, const std::function<int(const TestQuestion &)> &pick)
{
    // The comparison requires goForward to advance exactly one question per call, starting from 1.
    // On a mismatch QCOMPARE records the failure and returns from answerAll, not from the calling
    // slot.
    for (int number = 1; number <= questionCount; ++number) {
        QCOMPARE(attempt.currentNumber(), number);
        // pick may return TestAttempt::noAnswer to leave a question unanswered.
        attempt.choose(pick(attempt.currentQuestion()));
        // At the last question this call is expected to leave the attempt in place, as
        // navigationStaysWithinTheTen checks.
        attempt.goForward();
    }
}

} // namespace

// Each slot builds its own TestAttempt over one variant, so no state carries from one slot to the
// next. Variants are numbered from 1 when read through variantQuestions.
class TestTestBank : public QObject
{
    Q_OBJECT

private slots:
    // Nothing is chosen before the pupil chooses: checking at once finds no right answer.
    void checkingAtOnceCountsNothing()
    {
        // Loops over every variant from 1 to variantCount, so a variant added to the bank is
        // covered without changing this test.
        for (int v = 1; v <= variantCount; ++v) {
            TestAttempt attempt(variantQuestions(v));
            for (int n = 1; n <= questionCount; ++n)
                QCOMPARE(attempt.chosenAnswer(n), TestAttempt::noAnswer);
            // check moves the attempt into review and fixes the score. With noAnswer on every
            // question that gives 0 right and 0 percent.
            attempt.check();
            QCOMPARE(attempt.phase(), TestAttempt::Phase::Reviewed);
            QCOMPARE(attempt.rightCount(), 0);
            QCOMPARE(attempt.percent(), 0);
            for (int n = 1; n <= questionCount; ++n)
                QVERIFY(!attempt.isRight(n));
        }
    }

    // An unanswered question is not right, even where the right answer is the first.
    void unansweredAmongRightOnesIsNotRight()
    {
        for (int v = 1; v <= variantCount; ++v) {
            TestAttempt partly(variantQuestions(v));
            // skipped works as a flag: it is 0 until one question has been left blank and then 1,
            // so only one question per variant is skipped.
            int skipped = 0;
            answerAll(partly, [&](const TestQuestion &q) {
                // Leaves the first question whose right answer is 1 unanswered.
                if (!skipped && q.rightAnswer == 1) {
                    skipped = 1;
                    return int(TestAttempt::noAnswer);
                }
                return q.rightAnswer;
            });
            partly.check();
            // If a variant had no question whose right answer is 1, every question would be
            // answered, and this comparison names that cause before the count below is checked.
            QCOMPARE(skipped, 1); // every variant has such a question
            // Exactly one fewer than all: the blank question alone goes uncounted.
            QCOMPARE(partly.rightCount(), questionCount - 1);
        }
    }

    void everyRightAnswerScoresAll()
    {
        for (int v = 1; v <= variantCount; ++v) {
            TestAttempt attempt(variantQuestions(v));
            answerAll(attempt, [](const TestQuestion &q) { return q.rightAnswer; });
            attempt.check();
            // The literal 10 ties this check to ten questions per variant.
            QCOMPARE(attempt.rightCount(), 10);
            QCOMPARE(attempt.percent(), 100);
        }
    }

    void everyWrongAnswerScoresNothing()
    {
        for (int v = 1; v <= variantCount; ++v) {
            TestAttempt attempt(variantQuestions(v));
            // rightAnswer % 3 + 1 maps 1 to 2, 2 to 3 and 3 to 1, so every pick is a valid answer
            // and never the right one.
            answerAll(attempt, [](const TestQuestion &q) { return q.rightAnswer % 3 + 1; });
            attempt.check();
            QCOMPARE(attempt.rightCount(), 0);
            QCOMPARE(attempt.percent(), 0);
        }
    }

    void questionsHaveThreeDifferentAnswers()
    {
        for (int v = 1; v <= variantCount; ++v) {
            for (int n = 1; n <= questionCount; ++n) {
                // Questions are numbered from 1, but the returned sequence is indexed from 0,
                // hence n - 1.
                const TestQuestion &q = variantQuestions(v)[size_t(n - 1)];
                // Failure messages carry the position as "variant/question", such as "3/7".
                const QByteArray where = QByteArray::number(v) + '/' + QByteArray::number(n);
                QVERIFY2(!q.questionText.trimmed().isEmpty(), where);
                QVERIFY2(q.rightAnswer >= 1 && q.rightAnswer <= 3, where);
                // The set keeps one copy of equal strings, so a size of 3 means the three answers
                // differ exactly. Answers that differ only in spaces still count as different
                // here.
                const std::set<QString> distinct{q.answer(1).toString(), q.answer(2).toString(),
                                                 q.answer(3).toString()};
                QVERIFY2(distinct.size() == 3, where);
                for (int a = 1; a <= 3; ++a)
                    QVERIFY2(!q.answer(a).trimmed().isEmpty(), where);
            }
        }
    }

    void textsUseOnlyTheSchoolAlphabet()
    {
        // Cyrillic letters, digits, spaces, . , : ? = + - < >, the middle dot and the ellipsis.
        static const QRegularExpression allowed(
            QStringLiteral("^[\\x{0400}-\\x{04FF}0-9 .,:?=+\\-<>\\x{00B7}\\x{2026}]*$"));
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        for (const auto &variant : testBank) {
            for (const TestQuestion &q : variant) {
                // Reads the answers array directly, indexed from 0, instead of going through
                // answer(a).
                for (QStringView text : {q.questionText, q.answers[0], q.answers[1], q.answers[2]}) {
                    const QString s = text.toString();
                    // Latin letters are refused by allowed as well. Checking them first gives
                    // their own failure for a Latin letter that looks like a Cyrillic one.
                    QVERIFY2(!latin.match(s).hasMatch(), qPrintable(s));
                    QVERIFY2(allowed.match(s).hasMatch(), qPrintable(s));
                }
            }
        }
    }

    // Each row pins one text with its irregular spacing or punctuation exactly as stored, so
    // trimming or normalizing the bank fails here. An answer of 0 selects the question text; 1 to
    // 3 select an answer.
    void textsKeepTheirExactSpelling_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("answer"); // 0: the question text
        QTest::addColumn<QString>("text");
        QTest::newRow("trailing space") << 1 << 10 << 0 << QStringLiteral("Сумма 523 и 345 равна: ");
        QTest::newRow("doubled space") << 1 << 7 << 0
                                       << QStringLiteral("Значение произведения  0 и любого числа равно:");
        QTest::newRow("three full stops") << 2 << 1 << 0
                                          << QStringLiteral("Если делитель умножить на значение частного, то получится...");
        QTest::newRow("ellipsis sign") << 5 << 7 << 0 << QStringLiteral("Найди значение выражения 63:7\u00B75+30=\u2026");
        QTest::newRow("middle dot, cyrillic letter") << 6 << 4 << 0
                                                     << QStringLiteral("Корнем уравнения  300\u00B7\u0445=810+90 является:");
        QTest::newRow("doubled space in an answer") << 7 << 2 << 3
                                                    << QStringLiteral("справа  от него приписать два нуля");
        QTest::newRow("no space after comma") << 10 << 8 << 0
                                              << QStringLiteral("В выражении 45:9=5,число 9 является");
        QTest::newRow("numbered question") << 10 << 9 << 0
                                           << QStringLiteral("9.  В первом саду росло 6 рядов яблонь по 5 в каждом ряду. "
                                                             "Сколько яблонь пересадили в другой сад, если в первом саду "
                                                             "осталось 22 яблони?");
        QTest::newRow("no space before unit") << 1 << 2 << 3 << QStringLiteral("80 кв.см");
    }

    void textsKeepTheirExactSpelling()
    {
        QFETCH(int, variant);
        QFETCH(int, question);
        QFETCH(int, answer);
        QFETCH(QString, text);
        const TestQuestion &q = variantQuestions(variant)[size_t(question - 1)];
        // The comparison is exact, character by character.
        QCOMPARE((answer == 0 ? q.questionText : q.answer(answer)).toString(), text);
    }

    // Counts how often the right answer is in each of the three places. Every variant must use all
    // three places, and the totals over the whole bank are fixed.
    void rightAnswerStandsInEveryPlace()
    {
        int total[3] = {0, 0, 0};
        for (int v = 1; v <= variantCount; ++v) {
            int inVariant[3] = {0, 0, 0};
            for (const TestQuestion &q : variantQuestions(v))
                ++inVariant[q.rightAnswer - 1];
            for (int place = 0; place < 3; ++place) {
                QVERIFY2(inVariant[place] > 0, qPrintable(QStringLiteral("variant %1 place %2").arg(v).arg(place + 1)));
                total[place] += inVariant[place];
            }
        }
        // 26 + 42 + 32 = 100 right answers, one per question, so these totals also fix the bank at
        // 100 questions.
        QCOMPARE(total[0], 26);
        QCOMPARE(total[1], 42);
        QCOMPARE(total[2], 32);
    }

    // For each question that begins with either form of the equation phrase, puts each answer in
    // place of the unknown. Only the right answer may solve the equation, and each variant must
    // have exactly one such question.
    void eachVariantHasOneEquationWhoseRootIsRight()
    {
        static const QRegularExpression equation(
            QStringLiteral("^Кор(?:ень|нем) уравнения +([0-9+\\-:\\x{00B7}\\x{0445}]+)=([0-9+\\-:\\x{00B7}]+) "));
        for (int v = 1; v <= variantCount; ++v) {
            int found = 0;
            for (const TestQuestion &q : variantQuestions(v)) {
                const QString text = q.questionText.toString();
                // The prefix test comes before the pattern, so a question that begins like an
                // equation but fails the pattern is reported, not skipped.
                if (!text.startsWith(QStringLiteral("Корень уравнения")) && !text.startsWith(QStringLiteral("Корнем уравнения")))
                    continue;
                ++found;
                // The pattern allows one or more spaces after the phrase, which the doubled space
                // in variant 6, question 4 needs. The unknown may appear only on the left side,
                // and a space must follow the right side.
                const QRegularExpressionMatch m = equation.match(text);
                QVERIFY2(m.hasMatch(), qPrintable(text));
                QVERIFY2(m.captured(1).contains(cyrillicX), qPrintable(text));
                // For "Корнем уравнения  300·х=810+90 является:" the right side evaluates to 900.
                const auto rightSide = evaluate(m.captured(2));
                QVERIFY2(rightSide, qPrintable(text));
                for (int a = 1; a <= 3; ++a) {
                    QString left = m.captured(1);
                    // Every occurrence of the unknown is replaced by the answer text. An answer of
                    // 3 gives "300·3", which is 900 and solves the equation; an answer that is not
                    // digits makes evaluate fail and so does not solve it.
                    left.replace(cyrillicX, q.answer(a).toString());
                    const auto value = evaluate(left);
                    const bool solves = value && *value == *rightSide;
                    // A wrong answer that also solves the equation fails here, just as a right
                    // answer that does not solve it fails.
                    QVERIFY2(solves == (a == q.rightAnswer),
                             qPrintable(QStringLiteral("%1 with %2").arg(text, q.answer(a))));
                }
            }
            // found counts the questions that start with the phrase, so a variant with none or
            // with two fails.
            QVERIFY2(found == 1, qPrintable(QStringLiteral("variant %1: %2 equations").arg(v).arg(found)));
        }
    }

    void calculationsAreRight_data()
    {
        // Questions that ask for the value of a written expression.
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("expression");
        QTest::newRow("2/2") << 2 << 2 << QStringLiteral("458+392");
        QTest::newRow("3/4") << 3 << 4 << QStringLiteral("392+408");
        QTest::newRow("4/6") << 4 << 6 << QStringLiteral("729+234");
        QTest::newRow("5/7") << 5 << 7 << QStringLiteral("63:7\u00B75+30");
        QTest::newRow("6/2") << 6 << 2 << QStringLiteral("679-374");
        QTest::newRow("7/6") << 7 << 6 << QStringLiteral("493-431");
        // 800:400 is 2, times 10 is 20, plus 670 is 690.
        QTest::newRow("8/5") << 8 << 5 << QStringLiteral("800:400\u00B710+670");
    }

    void calculationsAreRight()
    {
        QFETCH(int, variant);
        QFETCH(int, question);
        QFETCH(QString, expression);
        const TestQuestion &q = variantQuestions(variant)[size_t(question - 1)];
        // Keeps each row tied to the bank: the expression must appear verbatim in the question
        // text.
        QVERIFY(q.questionText.contains(expression));
        const auto value = evaluate(expression);
        QVERIFY(value);
        // The right answer must be exactly the decimal value, with no spaces or units, and each
        // other answer must differ from it. For 5/7 the value is 75.
        for (int a = 1; a <= 3; ++a)
            QCOMPARE(q.answer(a).toString() == QString::number(*value), a == q.rightAnswer);
    }

    void navigationStaysWithinTheTen()
    {
        TestAttempt attempt(variantQuestions(3));
        QCOMPARE(attempt.currentNumber(), 1);
        QVERIFY(!attempt.canGoBack());
        attempt.goBack();
        QCOMPARE(attempt.currentNumber(), 1);
        // Twelve steps forward from question 1 must stop at question 10, not go past it.
        for (int i = 0; i < 12; ++i)
            attempt.goForward();
        QCOMPARE(attempt.currentNumber(), 10);
        QVERIFY(!attempt.canGoForward());
        QVERIFY(attempt.canGoBack());
        // Comparing addresses requires currentQuestion to refer to the bank's own element at index
        // 9, not to a copy.
        QCOMPARE(&attempt.currentQuestion(), &variantQuestions(3)[9]);
    }

    void answersAreKeptPerQuestion()
    {
        TestAttempt attempt(variantQuestions(1));
        attempt.goForward();
        attempt.choose(3);
        attempt.goForward();
        attempt.goBack();
        // Answers are kept per question number, not per cursor position: choosing on question 2
        // leaves questions 1 and 3 unanswered.
        QCOMPARE(attempt.chosenAnswer(2), 3);
        QCOMPARE(attempt.chosenAnswer(3), TestAttempt::noAnswer);
        QCOMPARE(attempt.chosenAnswer(1), TestAttempt::noAnswer);
        attempt.choose(0); // an answer is not taken back; out of range: nothing changes
        attempt.choose(4);
        QCOMPARE(attempt.chosenAnswer(2), 3);
    }

    void checkFixesAnswersAndStopsTheClock()
    {
        TestAttempt attempt(variantQuestions(1));
        // Ticks before check count toward elapsed time, while the tick after check does not, so
        // three ticks give 2.
        attempt.tick();
        attempt.tick();
        attempt.choose(2); // question 1 is right with answer 1
        attempt.goForward();
        attempt.choose(1); // and so is question 2
        attempt.goBack();
        attempt.check();
        // Only question 2 was answered rightly.
        QCOMPARE(attempt.rightCount(), 1);
        attempt.choose(1);
        // The choice made after check did not replace the earlier 2.
        QCOMPARE(attempt.chosenAnswer(1), 2);
        attempt.tick();
        QCOMPARE(attempt.elapsedSeconds(), 2);
        // A second check leaves the score and the marks as they were.
        attempt.check();
        QCOMPARE(attempt.rightCount(), 1);
        QVERIFY(!attempt.isRight(1));
        QVERIFY(attempt.isRight(2));
    }
};

// Builds main without an application object and runs every private slot of TestTestBank.
QTEST_APPLESS_MAIN(TestTestBank)
#include "tst_testbank.moc"
