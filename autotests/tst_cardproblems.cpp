// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cards/cardproblems.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTest>

#include <optional>
#include <utility>

namespace {

// Cards are numbered from 1 to this count, and addCardRows and problemTextsAreDistinct both walk
// that range.
constexpr int kCardCount = 100;
// Upper bound, in UTF-16 code units, on the text of any card's problem, checked by problemText.
constexpr qsizetype kMaxProblemLength = 231;
// A solution with more steps than this is rejected before any step is parsed.
constexpr int kMaxSteps = 5;

// The prefix starts with a blank, so a solution that begins directly with the word is rejected, as
// the "no prefix" row shows.
const QString kSolutionPrefix = QStringLiteral(" Решение: ");

// Evaluates "a∘b" or "a∘b∘c" with · and : before + and -. Returns nothing
// when a division is not exact or divides by zero.
std::optional<qint64> evaluate(const QList<qint64> &numbers, const QList<QChar> &ops)
{
    // The first pass folds · and : into the current term, so they bind tighter than + and -, which
    // each open a new term. For numbers {12, 30, 2} and ops {+, ·}, the + appends 30, giving terms
    // {12, 30}, and the · turns the last term into 60. The sum is then 72. The caller must pass
    // one more number than operators, and at least one number.
    QList<qint64> terms{numbers.first()};
    QList<QChar> additive;
    for (qsizetype i = 0; i < ops.size(); ++i) {
        const QChar op = ops.at(i);
        const qint64 value = numbers.at(i + 1);
        if (op == QChar(0x00B7)) {
            terms.last() *= value;
        } else if (op == QLatin1Char(':')) {
            // Division acts on the running term, which already includes any earlier ·. For 30:12
            // the remainder is 6, so the step is refused.
            if (value == 0 || terms.last() % value != 0)
                return std::nullopt;
            terms.last() /= value;
        } else {
            additive.append(op);
            terms.append(value);
        }
    }
    // The second pass adds or subtracts left to right, and additive.at(i) pairs with terms.at(i +
    // 1).
    qint64 result = terms.first();
    for (qsizetype i = 0; i < additive.size(); ++i)
        result += additive.at(i) == QLatin1Char('+') ? terms.at(i + 1) : -terms.at(i + 1);
    return result;
}

// Numbers a solution may bring in from outside the story: hours in a day,
// minutes in an hour, and the metric steps (дм/см, м/см, ц/кг, кг/г).
bool isConversionFactor(qint64 value)
{
    // Only these exact values count. solutionFault consults this list only for operands of 10 or
    // more.
    return value == 10 || value == 24 || value == 60 || value == 100 || value == 1000;
}

// Collects every run of digits in the text as a number. Being a set, it keeps one copy of a number
// that appears more than once.
QSet<qint64> numbersIn(const QString &text)
{
    // The pattern is static, so it is compiled once and reused across all cards.
    static const QRegularExpression number(QStringLiteral("\\d+"));
    QSet<qint64> result;
    for (const QRegularExpressionMatch &m : number.globalMatch(text))
        result.insert(m.captured().toLongLong());
    return result;
}

// Checks a worked solution against its problem and answer. Returns an empty
// string when it is fine, otherwise what is wrong with it.
QString solutionFault(const QString &problem, const QString &solution, const QString &answer)
{
    if (!solution.startsWith(kSolutionPrefix))
        return QStringLiteral("does not start with \"%1\"").arg(kSolutionPrefix);

    // Steps are split on a semicolon followed by one blank. Steps joined by a bare semicolon stay
    // in one piece and then fail the step pattern.
    const QStringList steps = solution.mid(kSolutionPrefix.size()).split(QStringLiteral("; "));
    if (steps.size() > kMaxSteps)
        return QStringLiteral("%1 steps, at most %2 allowed").arg(steps.size()).arg(kMaxSteps);

    // The capture groups are, in order: the step number, an optional single blank after the
    // parenthesis, an expression of two or three numbers joined by -, +, · or :, and the stated
    // result. "12+30+1+1" has three operators, so it does not match.
    static const QRegularExpression stepPattern(QStringLiteral(
        "^(\\d+)\\)( ?)(\\d+(?:[-+\u00B7:]\\d+){1,2})=(\\d+)$"));
    // This is the same pattern followed by a unit in parentheses, with an optional blank before
    // it. The lookahead requires at least one non-blank character inside, so "()" and a missing
    // unit are both rejected, and nested parentheses cannot match.
    static const QRegularExpression lastStepPattern(QStringLiteral(
        "^(\\d+)\\)( ?)(\\d+(?:[-+\u00B7:]\\d+){1,2})=(\\d+) ?\\((?=[^()]*\\S)([^()]+)\\)$"));
    // Tokenises an expression that has already matched. Group 1 captures a number and group 2
    // captures an operator.
    static const QRegularExpression operandPattern(QStringLiteral("(\\d+)|([-+\u00B7:])"));

    const QSet<qint64> storyNumbers = numbersIn(problem);
    QList<qint64> results;
    QList<QList<qint64>> operandsPerStep;
    // Whether the first step puts a blank after "1)" fixes the style that every later step must
    // repeat.
    QString blankAfterNumber;

    for (qsizetype i = 0; i < steps.size(); ++i) {
        const bool last = i == steps.size() - 1;
        // Only the last step may carry a unit, because the ordinary pattern ends right after the
        // result.
        const QRegularExpressionMatch m = (last ? lastStepPattern : stepPattern).match(steps.at(i));
        if (!m.hasMatch())
            return QStringLiteral("step %1 is malformed: \"%2\"").arg(i + 1).arg(steps.at(i));
        // Steps must be numbered 1, 2, 3 and so on in order, so a second step labelled "3)" is a
        // fault.
        if (m.captured(1).toInt() != i + 1)
            return QStringLiteral("step %1 is numbered %2").arg(i + 1).arg(m.captured(1));
        if (i == 0)
            blankAfterNumber = m.captured(2);
        else if (m.captured(2) != blankAfterNumber)
            return QStringLiteral("step %1 spaces its number differently").arg(i + 1);

        QList<qint64> numbers;
        QList<QChar> ops;
        // hasCaptured(1) tells which alternative matched, so numbers and operators end up in two
        // parallel lists in their written order.
        for (const QRegularExpressionMatch &t : operandPattern.globalMatch(m.captured(3))) {
            if (t.hasCaptured(1))
                numbers.append(t.captured(1).toLongLong());
            else
                ops.append(t.captured(2).at(0));
        }
        const std::optional<qint64> value = evaluate(numbers, ops);
        if (!value)
            return QStringLiteral("step %1 divides inexactly: %2").arg(i + 1).arg(m.captured(3));
        // The stated result must equal the value computed with precedence. "12+30·2=84" fails
        // because 84 is only what strict left-to-right evaluation would give.
        const qint64 stated = m.captured(4).toLongLong();
        if (*value != stated)
            return QStringLiteral("step %1: %2 is %3, not %4")
                .arg(i + 1).arg(m.captured(3)).arg(*value).arg(stated);

        for (qint64 n : std::as_const(numbers)) {
            // Operands below 10 are free. A larger operand must be an earlier result, appear in
            // the story, or be a conversion factor. results does not yet hold this step's own
            // result, so a step cannot cite itself. With the story numbers {12, 30}, "12+31" fails
            // on 31.
            if (n >= 10 && !results.contains(n) && !storyNumbers.contains(n) && !isConversionFactor(n))
                return QStringLiteral("step %1 uses %2, which is neither in the problem nor an earlier result")
                    .arg(i + 1).arg(n);
        }
        // The result is appended only after its step passes, so later steps can cite it as an
        // operand.
        results.append(stated);
        operandsPerStep.append(numbers);
    }

    // Every intermediate result has to feed a later step.
    for (qsizetype i = 0; i + 1 < results.size(); ++i) {
        bool used = false;
        // Searches the operands of every later step. In "1)30-12=18; 2)12:2=6", the 18 never
        // appears later, so the solution fails.
        for (qsizetype j = i + 1; j < operandsPerStep.size() && !used; ++j)
            used = operandsPerStep.at(j).contains(results.at(i));
        if (!used)
            return QStringLiteral("result %1 of step %2 is never used").arg(results.at(i)).arg(i + 1);
    }

    // Compares the decimal text of the last result with the answer string, so the answer must be
    // written without leading zeros to match.
    if (QString::number(results.last()) != answer)
        return QStringLiteral("last step gives %1, the answer is %2").arg(results.last()).arg(answer);
    // An empty string is the only signal of acceptance, and callers test it with isEmpty.
    return {};
}

// Converts a 1-based card number into the 0-based index of the problem list.
const cards::CardProblem &problemOfCard(int card)
{
    return cards::cardProblems().at(std::size_t(card - 1));
}

// Shared data function for the per-card tests, with one row named "card N" for each card.
void addCardRows()
{
    QTest::addColumn<int>("card");
    for (int card = 1; card <= kCardCount; ++card)
        QTest::addRow("card %d", card) << card;
}

} // namespace

class TestCardProblems : public QObject
{
    Q_OBJECT

private slots:
    void problemText_data() { addCardRows(); }
    // The problem must be non-empty, within the length bound, free of leading or trailing white
    // space, a single paragraph, free of Latin letters, and end with a question mark.
    void problemText()
    {
        QFETCH(int, card);
        const QString text = problemOfCard(card).problemText.toString();

        QVERIFY(!text.isEmpty());
        QVERIFY2(text.size() <= kMaxProblemLength, qPrintable(QString::number(text.size())));
        QCOMPARE(text.trimmed(), text);
        // Catches line feed, carriage return and the Unicode line and paragraph separators alike.
        static const QRegularExpression lineBreak(QStringLiteral("[\\n\\r\\x{2028}\\x{2029}]"));
        QVERIFY2(!text.contains(lineBreak), "more than one paragraph");
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        const QRegularExpressionMatch m = latin.match(text);
        // The message gives the position of the first Latin letter. It is shown only when a letter
        // is found.
        QVERIFY2(!m.hasMatch(), qPrintable(QStringLiteral("Latin letter at %1").arg(m.capturedStart())));
        QVERIFY2(text.endsWith(QLatin1Char('?')), "the problem does not ask a question");
    }

    void problemAnswer_data() { addCardRows(); }
    void problemAnswer()
    {
        QFETCH(int, card);
        // The answer must have one to five digits with no leading zero, which agrees with the
        // five-character limit of the answer field.
        static const QRegularExpression pattern(QStringLiteral("^[1-9][0-9]{0,4}$"));
        const QString answer = problemOfCard(card).problemAnswer.toString();
        QVERIFY2(pattern.match(answer).hasMatch(), qPrintable(answer));
    }

    void solution_data() { addCardRows(); }
    void solution()
    {
        QFETCH(int, card);
        const cards::CardProblem &p = problemOfCard(card);
        // Runs the same checker that solutionChecker proves against known good and bad solutions.
        const QString fault = solutionFault(p.problemText.toString(), p.solutionText.toString(),
                                            p.problemAnswer.toString());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Texts are compared exactly, so two problems that differ only in spacing count as distinct.
    void problemTextsAreDistinct()
    {
        QSet<QString> seen;
        for (int card = 1; card <= kCardCount; ++card) {
            const QString text = problemOfCard(card).problemText.toString();
            QVERIFY2(!seen.contains(text), qPrintable(QStringLiteral("card %1 repeats a problem").arg(card)));
            seen.insert(text);
        }
    }

    // The checker above must itself spot broken solutions, or the per-card
    // test proves nothing.
    void solutionChecker_data()
    {
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("solution");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("acceptable");

        // The story contains only 12 and 30. Operands such as 2 pass because they are below 10,
        // while 31 has no source.
        const QString story = QStringLiteral("У Коли 12 марок, у Маши 30 марок. Сколько?");
        QTest::newRow("good, precedence") << story << QStringLiteral(" Решение: 1)12+30·2=72 (марки)") << "72" << true;
        QTest::newRow("good, two steps") << story << QStringLiteral(" Решение: 1) 30-12=18; 2) 18:2=9(марок)") << "9" << true;
        // 84 is what (12+30)·2 gives, and the checker must reject that reading.
        QTest::newRow("precedence ignored") << story << QStringLiteral(" Решение: 1)12+30·2=84 (марки)") << "84" << false;
        QTest::newRow("wrong sum") << story << QStringLiteral(" Решение: 1)12+30=43 (марки)") << "43" << false;
        QTest::newRow("inexact division") << story << QStringLiteral(" Решение: 1)30:12=2 (марки)") << "2" << false;
        QTest::newRow("answer differs") << story << QStringLiteral(" Решение: 1)12+30=42 (марки)") << "24" << false;
        QTest::newRow("no unit") << story << QStringLiteral(" Решение: 1)12+30=42") << "42" << false;
        QTest::newRow("empty unit") << story << QStringLiteral(" Решение: 1)12+30=42 ()") << "42" << false;
        QTest::newRow("no prefix") << story << QStringLiteral("Решение: 1)12+30=42 (марки)") << "42" << false;
        // The letter x is not in the operator class, so the step is malformed rather than
        // miscalculated.
        QTest::newRow("x for times") << story << QStringLiteral(" Решение: 1)12x2=24 (марки)") << "24" << false;
        QTest::newRow("misnumbered") << story << QStringLiteral(" Решение: 1)30-12=18; 3)18:2=9 (марок)") << "9" << false;
        // The first step has a blank after "1)" and the second has none, which the spacing rule
        // rejects.
        QTest::newRow("mixed blanks") << story << QStringLiteral(" Решение: 1) 30-12=18; 2)18:2=9 (марок)") << "9" << false;
        // Both steps are arithmetically right, but the 18 from step 1 is never used.
        QTest::newRow("unused result") << story << QStringLiteral(" Решение: 1)30-12=18; 2)12:2=6 (марок)") << "6" << false;
        QTest::newRow("number from nowhere") << story << QStringLiteral(" Решение: 1)12+31=43 (марки)") << "43" << false;
        QTest::newRow("four numbers in a step") << story << QStringLiteral(" Решение: 1)12+30+1+1=44 (марки)") << "44" << false;
        // Each of the six steps is correct on its own, so only the step limit can reject this row.
        QTest::newRow("six steps") << story
            << QStringLiteral(" Решение: 1)1+1=2; 2)2+1=3; 3)3+1=4; 4)4+1=5; 5)5+1=6; 6)6+1=7 (марок)") << "7" << false;
    }
    // Only whether some fault was found is compared, not which one. A bad row therefore passes for
    // any reason it fails.
    void solutionChecker()
    {
        QFETCH(QString, problem);
        QFETCH(QString, solution);
        QFETCH(QString, answer);
        QFETCH(bool, acceptable);
        const QString fault = solutionFault(problem, solution, answer);
        QCOMPARE(fault.isEmpty(), acceptable);
    }

    // Pins the exact stored text of five cards, including the double blank in card 2's problem and
    // unit spellings such as "(ведер)".
    void fixedCards_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("solution");
        QTest::addColumn<QString>("answer");

        QTest::newRow("card 1") << 1
            << QStringLiteral("В шкафу 4 полки. Если имеющиеся книги разместить на этих полках поровну, то на каждой полке окажется по 24 книги. Но свободных полок 3. Сколько книг надо поместить на каждую полку, чтобы книг стало поровну?")
            << QStringLiteral(" Решение: 1)24·4=96; 2)96:3=32 (книги)")
            << QStringLiteral("32");
        QTest::newRow("card 2") << 2
            << QStringLiteral("Дети собрали с 6 деревьев рябины по 7 кг ягод, а с 9 кустов боярышника по 3 кг ягод.  Сколько всего собрали ягод?")
            << QStringLiteral(" Решение: 1) 6·7=42; 2) 9·3=27; 3) 42+27=69 (кг. ягод)")
            << QStringLiteral("69");
        QTest::newRow("card 33") << 33
            << QStringLiteral("Периметр треугольника с тремя равными сторонами равен 24 дм. Чему равна его сторона?")
            << QStringLiteral(" Решение: 1)24:3=8(дм)")
            << QStringLiteral("8");
        QTest::newRow("card 63") << 63
            << QStringLiteral("От 4 коров доярка надоила в среднем по 18 литров молока от каждой, а от двух других коров по 15 литров. Всё молоко она разлила в 6 одинаковых бидонов. По сколько литров молока наливали в каждый бидон?")
            << QStringLiteral(" Решение: 1)4·18=72; 2)15·2=30; 3)72+30=102; 4)102:6=17(литров)")
            << QStringLiteral("17");
        QTest::newRow("card 93") << 93
            << QStringLiteral("В двух одинаковых вёдрах 14 кг картофеля. Сколько вёдер картофеля в мешке весом 42 кг?")
            << QStringLiteral(" Решение: 1)14:2=7; 2)42:7=6(ведер)")
            << QStringLiteral("6");
    }
    // All three strings must match exactly, so any edit to these cards in the bank also needs an
    // edit here.
    void fixedCards()
    {
        QFETCH(int, card);
        QFETCH(QString, problem);
        QFETCH(QString, solution);
        QFETCH(QString, answer);
        const cards::CardProblem &p = problemOfCard(card);
        QCOMPARE(p.problemText.toString(), problem);
        QCOMPARE(p.solutionText.toString(), solution);
        QCOMPARE(p.problemAnswer.toString(), answer);
    }
};

// No widget is built, so the appless main is enough.
QTEST_APPLESS_MAIN(TestCardProblems)

#include "tst_cardproblems.moc"
