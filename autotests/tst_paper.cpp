// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Worksheets on paper: reading a sheet of the command line, the document model of cards, tests
// and trainer examples with the key, the pages the painter makes, writing the PDF file, and the
// print window, which must make the same document as the command line.

#include "cards/cardwindow.h"
#include "cards/taskcard.h"
#include "paper/printwindow.h"
#include "paper/sheetpainter.h"
#include "paper/worksheet.h"
#include "shell/commandline.h"
#include "testmode/testbank.h"
#include "testmode/testcatalogue.h"
#include "testutil.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using paper::Block;
using paper::Document;
using paper::Request;
using trainer::NumberSize;
using trainer::Operation;

// Registers paper::Sheet with Qt's meta-type system so it can be a QTest data column and be
// fetched and compared by QTEST in sheets(). It has to stand at global scope, outside the
// anonymous namespace.
Q_DECLARE_METATYPE(paper::Sheet)

namespace {

// Absolute as the print window keeps it (on Windows a path from "/" gains its drive).
const QString kExampleGift = QFileInfo(QStringLiteral(CIFROGRAI_SOURCE_DIR "/packaging/examples/Умножение.gift")).absoluteFilePath();

// Builds the document with a random source seeded by the given number, so the same request and
// seed always give the same document. The default of 1 serves tests that do not care about the
// examples drawn. A SheetError aborts the whole run with its first error, because every caller
// expects a document. brokenFiles() calls buildDocument itself to look at failures.
Document build(const Request &request, std::uint64_t seed = 1)
{
    auto built = paper::buildDocument(request, trainer::seededSource(seed));
    if (const auto *bad = std::get_if<paper::SheetError>(&built))
        qFatal("%s", qPrintable(bad->errors.value(0).toString()));
    // Only a Document can remain here, since the SheetError alternative has already ended the run.
    return std::get<Document>(built);
}

// Every block of the section of the given kind, in order.
QList<Block> blocksOf(const paper::Section &section, Block::Kind kind)
{
    // Blocks are gathered across all groups, so group boundaries are lost. allCards() looks at one
    // card by wrapping its single group in a temporary Section.
    QList<Block> found;
    for (const paper::Group &group : section.groups) {
        for (const Block &block : group.blocks) {
            if (block.kind == kind)
                found << block;
        }
    }
    return found;
}

// Joins the texts of every matching block. A block holding two texts, such as a card's pair of
// equations, adds two entries, so the result's length equals the block count only when each block
// has one text.
QStringList textsOf(const paper::Section &section, Block::Kind kind)
{
    QStringList texts;
    for (const Block &block : blocksOf(section, kind))
        texts << block.texts;
    return texts;
}

// Evaluates a card's expression of whole numbers with + - · : and brackets; nullopt when a
// division is not exact or the text is not an expression.
class Expression
{
public:
    // A recursive descent reader: sum() calls product() calls factor(), and factor() calls sum()
    // again inside brackets. All three advance the one cursor m_at. Spaces are not skipped, so the
    // text must hold none.
    explicit Expression(QString text)
        : m_text(std::move(text))
    {
    }
    // The whole text must be used up. For «(2+3))» the sum gives 5 but stops before the last
    // bracket, so the result is nullopt.
    std::optional<long long> value()
    {
        const std::optional<long long> v = sum();
        return m_at == m_text.size() ? v : std::nullopt;
    }

private:
    // Left-associative: «10-3-2» reads as (10-3)-2 = 5. Once a term fails, v is nullopt, the loop
    // stops and the failure reaches value().
    std::optional<long long> sum()
    {
        std::optional<long long> v = product();
        while (v && m_at < m_text.size() && (m_text[m_at] == u'+' || m_text[m_at] == u'-')) {
            const QChar sign = m_text[m_at++];
            const std::optional<long long> w = product();
            v = w ? std::optional(sign == u'+' ? *v + *w : *v - *w) : std::nullopt;
        }
        return v;
    }
    // Binds tighter than + and -, so «2+3·4» is 14. Division must be exact and by a nonzero
    // number: «12:3·2» is (12:3)·2 = 8, while «7:2» and «5:0» give nullopt.
    std::optional<long long> product()
    {
        std::optional<long long> v = factor();
        while (v && m_at < m_text.size() && (m_text[m_at] == u'\u00B7' || m_text[m_at] == u':')) {
            const QChar sign = m_text[m_at++];
            const std::optional<long long> w = factor();
            if (!w || (sign == u':' && (*w == 0 || *v % *w != 0)))
                return std::nullopt;
            v = sign == u':' ? *v / *w : *v * *w;
        }
        return v;
    }
    // A bracket recurses into sum() and needs its closing «)». Otherwise the factor is a run of
    // digits with no sign, so «-5» is nullopt.
    std::optional<long long> factor()
    {
        if (m_at < m_text.size() && m_text[m_at] == u'(') {
            ++m_at;
            const std::optional<long long> v = sum();
            if (m_at >= m_text.size() || m_text[m_at] != u')')
                return std::nullopt;
            ++m_at;
            return v;
        }
        const qsizetype start = m_at;
        while (m_at < m_text.size() && m_text[m_at].isDigit())
            ++m_at;
        if (start == m_at)
            return std::nullopt;
        return m_text.mid(start, m_at - start).toLongLong();
    }

    QString m_text;
    // Position of the next unread character, shared by every level of the reader.
    qsizetype m_at = 0;
};

// Whether x = root makes the equation true.
bool solves(const QString &equation, const QString &root)
{
    // The root replaces each 'x' as plain text, so «x+5=12» with root «7» becomes «7+5=12», and
    // both sides are 12. A written «3x» would become the number «37», not a product.
    QString substituted = equation;
    substituted.replace(u'x', root);
    const QStringList sides = substituted.split(u'=');
    // Exactly one '=' is required; none or two make the check fail.
    if (sides.size() != 2)
        return false;
    const std::optional<long long> left = Expression(sides[0]).value();
    const std::optional<long long> right = Expression(sides[1]).value();
    return left && right && *left == *right;
}

// The question behind an example as the sheet writes it, «37 + 48 = ____», or nullopt.
std::optional<trainer::Question> readExample(const QString &text)
{
    // Compiled once and shared by all calls. It takes the exact sheet form: two whole numbers, one
    // sign among «-», «+», middle dot and «:», single spaces, and four underscores for the blank.
    static const QRegularExpression form(QStringLiteral("^(\\d+) ([-+\u00B7:]) (\\d+) = ____$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const long long left = m.captured(1).toLongLong();
    const long long right = m.captured(3).toLongLong();
    trainer::Question q;
    // The sign group always holds one character, and the pattern admits only four signs, so
    // default means «:».
    switch (m.captured(2).front().unicode()) {
    case u'+':
        q = {Operation::Addition, left, right, left + right};
        break;
    case u'-':
        // Subtraction and division are stored as their inverse. «50 - 18 = ____» gives
        // {Subtraction, 32, 18, 50}, and «84 : 7 = ____» gives {Division, 12, 7, 84}. These
        // operandA and operandB values are what trainerSheets() hands to acceptable().
        q = {Operation::Subtraction, left - right, right, left};
        break;
    case u'\u00B7':
        q = {Operation::Multiplication, left, right, left * right};
        break;
    default:
        // A division that does not come out whole, such as «85 : 7», is not a sheet example, so
        // the caller's QVERIFY2 fails on that line.
        if (right == 0 || left % right != 0)
            return std::nullopt;
        q = {Operation::Division, left / right, right, left};
        break;
    }
    return q;
}

// Any failure to open or write the whole content ends the run, since the tests that follow depend
// on the file being there.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Paints into a buffer in memory, so no file is made. preparePage sets up the writer before
// painting, and the count is what paintDocument reports.
int pagesOf(const Document &document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    paper::preparePage(writer);
    return paper::paintDocument(document, writer);
}

// Clicks a check box or an option button on its indicator, as a finger would.
void tick(QAbstractButton *button)
{
    // Pressed 12 pixels in from the left edge at half height, so the widget handles a real click
    // and emits its own signals.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(12, button->height() / 2));
}

} // namespace

// Each slot builds its own documents or print window, so the tests share no state beyond the
// application set up in initTestCase().
class TestPaper : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any slot creates a widget or builds a document.
    void initTestCase() { testutil::initApp(); }

    // ---- the sheets of the command line

    void sheets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<paper::Sheet>("sheet");
        // Helpers that wrap the expected struct in the Sheet variant, as parseSheet returns it.
        const auto cards = [](QList<int> numbers) { return paper::Sheet(paper::CardsSheet{numbers}); };
        // The four flags follow the order +, -, ·, :. «trainer:·:×÷:3:20» expects {false, false,
        // true, true}: both signs for each operation are accepted.
        const auto examples = [](std::array<bool, 4> ops, NumberSize size, int count) {
            return paper::Sheet(paper::TrainerSheet{ops, size, count});
        };
        QTest::newRow("one card") << "cards:7" << cards({7});
        QTest::newRow("range and card") << "cards:1-5,9" << cards({1, 2, 3, 4, 5, 9});
        // An en dash works as a range sign, and «4-4» is a range of one card. Cards keep the order
        // written.
        QTest::newRow("en dash, one-card range") << "cards:99–100,4-4" << cards({99, 100, 4});
        QTest::newRow("a card twice") << "cards:3,3" << cards({3, 3});
        QTest::newRow("variant") << "test:10" << paper::Sheet(paper::TestSheet{10, {}});
        QTest::newRow("file") << "test:Умножение.gift" << paper::Sheet(paper::TestSheet{0, "Умножение.gift"});
        // «./3» is not made only of digits, so it names a file, and a file sheet carries variant
        // 0.
        QTest::newRow("a file named by digits") << "test:./3" << paper::Sheet(paper::TestSheet{0, "./3"});
        QTest::newRow("addition") << "trainer:+:1:1" << examples({true, false, false, false}, NumberSize::OneDigit, 1);
        QTest::newRow("ASCII signs") << "trainer:+-*/:2:200" << examples({true, true, true, true}, NumberSize::TwoDigit, 200);
        QTest::newRow("school signs") << "trainer:·:×÷:3:20" << examples({false, false, true, true}, NumberSize::ThreeDigit, 20);
        // Here the sign field is a lone «:», so the digits and the count are the last two fields
        // and everything before them is signs.
        QTest::newRow("division by colon") << "trainer:::2:5" << examples({false, false, false, true}, NumberSize::TwoDigit, 5);
    }
    void sheets()
    {
        QFETCH(QString, text);
        // Either the parsed sheet or the message meant for the user.
        const std::variant<paper::Sheet, QString> parsed = paper::parseSheet(text);
        const QString *bad = std::get_if<QString>(&parsed);
        // On failure the parser's own message is shown.
        QVERIFY2(!bad, bad ? qPrintable(*bad) : "");
        QTEST(std::get<paper::Sheet>(parsed), "sheet");
    }

    // A bad sheet gets one Russian line that names it.
    void badSheets_data()
    {
        QTest::addColumn<QString>("text");
        // Covers card numbers outside 1..100, a range that runs downwards, empty and doubled
        // commas, a number too long to read, variants beyond 1..10, digits beyond 1..3, counts
        // beyond 1..200, a missing field, and kind names that are unknown or written in another
        // case.
        for (const char *bad : {"cards:0", "cards:101", "cards:5-2", "cards:", "cards:1,,2", "cards:1-2-3", "cards:a",
                                "cards:-5", "cards:99999999999", "test:11", "test:0", "test:", "trainer:%:2:10",
                                "trainer:+:4:10", "trainer:+:0:10", "trainer:+:2:0", "trainer:+:2:201", "trainer:+:2",
                                "trainer::2:10", "trainer:+:2:x", "cards", "карточки:1", "Cards:1", "printer:1"})
            QTest::newRow(bad) << QString::fromUtf8(bad);
    }
    void badSheets()
    {
        QFETCH(QString, text);
        const std::variant<paper::Sheet, QString> parsed = paper::parseSheet(text);
        QVERIFY(std::holds_alternative<QString>(parsed));
        const QString message = std::get<QString>(parsed);
        // The message must quote the whole sheet in «» and stay on one line. Four lowercase
        // Cyrillic letters in a row serve as a rough check that it is Russian.
        QVERIFY2(message.contains(QStringLiteral("«%1»").arg(text)), qPrintable(message));
        QVERIFY(!message.contains(u'\n'));
        QVERIFY(message.contains(QRegularExpression(QStringLiteral("[а-я]{4}"))));
    }

    // ---- the document

    // Every card as the card window shows it, its room to write, and the key's roots, which
    // solve the equations, and the problem's answer, in the order of the cards.
    void allCards()
    {
        paper::CardsSheet sheet;
        // Asks for every card, from firstCard to lastCard; the group count below expects one
        // hundred.
        for (int n = cards::firstCard; n <= cards::lastCard; ++n)
            sheet.cards << n;
        // The second member of the Request turns on the key; severalSheetsAndTheKey() calls it
        // answers.
        const Document document = build({{sheet}, true});
        QCOMPARE(document.sections.size(), 2);
        const paper::Section &cardsSection = document.sections[0];
        // Marks the cards section as cut into separate cards.
        QVERIFY(cardsSection.cutApart);
        QCOMPARE(cardsSection.groups.size(), 100);

        // The expected equations come from the real card window: each card is picked in its combo
        // box and loaded with the button, as a user would.
        cards::CardWindow window;
        auto *selector = window.findChild<QComboBox *>(QStringLiteral("cboKart"));
        auto *load = window.findChild<QPushButton *>(QStringLiteral("cmdChance"));
        const QStringList key = textsOf(document.sections[1], Block::Kind::Grid);
        QCOMPARE(key.size(), 100);
        static const QRegularExpression keyLine(
            QStringLiteral("^Карточка (\\d+): x = (\\d+); x = (\\d+); задача: (\\d+)$"));
        for (int n = 1; n <= 100; ++n) {
            // One group per card, in the order the cards were asked for.
            const QList<Block> &blocks = cardsSection.groups[n - 1].blocks;
            QCOMPARE(blocks[0].kind, Block::Kind::PupilLine);
            QCOMPARE(blocks[0].texts, QStringList{paper::pupilLine});
            QCOMPARE(blocks[1].texts, QStringList{QStringLiteral("Карточка %1").arg(n)});

            selector->setCurrentIndex(n - 1);
            testutil::click(load);
            const QString shown1 = window.findChild<QLineEdit *>(QStringLiteral("txtUravnenie1"))->text();
            const QString shown2 = window.findChild<QLineEdit *>(QStringLiteral("txtUravnenie2"))->text();
            // A temporary section holding only this card's group lets blocksOf and textsOf look at
            // one card.
            const QList<Block> equations = blocksOf({{cardsSection.groups[n - 1]}, false}, Block::Kind::Equations);
            QCOMPARE(equations.size(), 1);
            QCOMPARE(equations[0].texts, (QStringList{shown1, shown2}));
            QVERIFY(equations[0].lines >= 5); // three steps, the answer and the check
            QCOMPARE(textsOf({{cardsSection.groups[n - 1]}, false}, Block::Kind::Text).value(0),
                     cards::cardBank(n).problemText);
            QVERIFY(!blocksOf({{cardsSection.groups[n - 1]}, false}, Block::Kind::WritingLines).isEmpty());

            // The key's roots are not compared with stored numbers. They are put back into the
            // shown equations, so a key that solves them passes whatever form the root is written
            // in.
            const QRegularExpressionMatch m = keyLine.match(key[n - 1]);
            QVERIFY2(m.hasMatch(), qPrintable(key[n - 1]));
            QCOMPARE(m.captured(1).toInt(), n);
            QVERIFY2(solves(shown1, m.captured(2)), qPrintable(key[n - 1]));
            QVERIFY2(solves(shown2, m.captured(3)), qPrintable(key[n - 1]));
            QCOMPARE(m.captured(4), cards::cardBank(n).problemAnswer);
        }
        // The key section opens with its heading as the first block.
        QCOMPARE(document.sections[1].groups[0].blocks[0].texts, QStringList{QStringLiteral("Ответы")});

        // Two cards to a page, none split: 50 pages, then the key on pages of its own.
        QCOMPARE(pagesOf(build({{sheet}, false})), 50);
        QVERIFY(pagesOf(document) > 50);
        // One card fills one page, and three take two, since no card is split.
        QCOMPARE(pagesOf(build({{paper::CardsSheet{{5}}}, false})), 1);
        QCOMPARE(pagesOf(build({{paper::CardsSheet{{5, 6, 7}}}, false})), 2);
    }

    // Every question of every variant with its answers in the bank's order, each a box to
    // tick, and the key's right answers.
    void builtInVariants()
    {
        // Walks every built-in variant and compares it question by question with the bank.
        for (int variant = 1; variant <= testmode::variantCount; ++variant) {
            const Document document = build({{paper::TestSheet{variant, {}}}, true});
            QCOMPARE(document.sections.size(), 2);
            const paper::Section &sheet = document.sections[0];
            QCOMPARE(sheet.groups[0].blocks[0].kind, Block::Kind::PupilLine);
            QCOMPARE(sheet.groups[0].blocks[1].texts, QStringList{QStringLiteral("Вариант %1").arg(variant)});
            // Each question is one Text block. The size checks require that the caption «Вариант
            // N» is not a Text block.
            const QStringList questions = textsOf(sheet, Block::Kind::Text);
            const QList<Block> choices = blocksOf(sheet, Block::Kind::Choices);
            const QStringList key = textsOf(document.sections[1], Block::Kind::Grid);
            const testmode::TestVariant &bank = testmode::variantQuestions(variant);
            QCOMPARE(questions.size(), qsizetype(bank.size()));
            QCOMPARE(choices.size(), qsizetype(bank.size()));
            QCOMPARE(key.size(), qsizetype(bank.size()));
            for (size_t i = 0; i < bank.size(); ++i) {
                const int number = int(i) + 1;
                QCOMPARE(questions[qsizetype(i)], QStringLiteral("%1. %2").arg(number).arg(bank[i].questionText));
                QStringList answers;
                // Answers are numbered from 1, and rightAnswer uses the same numbering.
                for (int a = 1; a <= bank[i].answerCount; ++a)
                    answers << bank[i].answer(a).toString();
                QCOMPARE(choices[qsizetype(i)].texts, answers);
                QCOMPARE(key[qsizetype(i)], QStringLiteral("%1. %2").arg(number).arg(bank[i].answer(bank[i].rightAnswer)));
            }
        }
    }

    // A teacher's file: its name as the caption, its questions and answers in the file's order.
    void teachersFile()
    {
        QFile file(kExampleGift);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The expected questions come from reading the same file directly with the GIFT reader.
        const testmode::TestFileContents contents = testmode::readTestFile(file.readAll(), testmode::TestFileFormat::Gift);
        QVERIFY(contents.ok());
        // Variant 0 with a path asks for a teacher's file instead of a built-in variant.
        const Document document = build({{paper::TestSheet{0, kExampleGift}}, true});
        const paper::Section &sheet = document.sections[0];
        // The caption is the file's name without its folder or extension.
        QCOMPARE(sheet.groups[0].blocks[1].texts, QStringList{QStringLiteral("Умножение")});
        const QStringList questions = textsOf(sheet, Block::Kind::Text);
        const QList<Block> choices = blocksOf(sheet, Block::Kind::Choices);
        const QStringList key = textsOf(document.sections[1], Block::Kind::Grid);
        QCOMPARE(questions.size(), qsizetype(contents.questions.size()));
        for (size_t i = 0; i < contents.questions.size(); ++i) {
            const testmode::FileQuestion &q = contents.questions[i];
            QCOMPARE(questions[qsizetype(i)], QStringLiteral("%1. %2").arg(i + 1).arg(q.text));
            QCOMPARE(choices[qsizetype(i)].texts, q.answers);
            // rightAnswer counts from 1, hence the minus one into the list.
            QCOMPARE(key[qsizetype(i)], QStringLiteral("%1. %2").arg(i + 1).arg(q.answers[q.rightAnswer - 1]));
        }
        QVERIFY(document.title.contains(QStringLiteral("Умножение")));
    }

    // A broken or missing file makes no document: the reader's own errors, by line.
    void brokenFiles()
    {
        QTemporaryDir dir;
        // In GIFT, '=' marks the right answer and '~' a wrong one. The second question, on the
        // third line, has no right answer.
        const QByteArray broken = "::Один:: Сколько будет 2·2? {=4 ~5}\n\n::Два:: Сколько будет 3·3? {~9 ~8}\n";
        const QString path = writeFile(dir, QStringLiteral("Сломанный.gift"), broken);
        // The good cards sheet does not save the request: one failing sheet gives no document at
        // all.
        auto built = paper::buildDocument({{paper::CardsSheet{{1}}, paper::TestSheet{0, path}}, true},
                                          trainer::seededSource(1));
        QVERIFY(std::holds_alternative<paper::SheetError>(built));
        const paper::SheetError &error = std::get<paper::SheetError>(built);
        QCOMPARE(error.path, path);
        // The errors are passed through unchanged from the file reader.
        QCOMPARE(error.errors, testmode::readTestFile(broken, testmode::TestFileFormat::Gift).errors);
        QVERIFY(error.errors.constFirst().toString().startsWith(QStringLiteral("строка 3: ")));

        const QString missing = dir.filePath(QStringLiteral("нет такого.txt"));
        built = paper::buildDocument({{paper::TestSheet{0, missing}}, true}, trainer::seededSource(1));
        QVERIFY(std::holds_alternative<paper::SheetError>(built));
        QCOMPARE(std::get<paper::SheetError>(built).errors.size(), 1);
        QCOMPARE(std::get<paper::SheetError>(built).errors[0].line, 0);
    }

    // Examples obey the operations and the size as the trainer's own questions do; the key
    // gives every example with its right result, in the sheet's order; a seed repeats a sheet.
    void trainerSheets_data()
    {
        QTest::addColumn<QString>("sheet");
        // Seven sign sets times three sizes make 21 rows, each with the largest count of 200, so
        // every chosen operation has room to come up.
        for (const char *ops : {"+", "-", "*", "/", "+-", "*/", "+-*/"}) {
            for (int digits = 1; digits <= 3; ++digits) {
                const QString text = QStringLiteral("trainer:%1:%2:200").arg(QLatin1String(ops)).arg(digits);
                QTest::newRow(qPrintable(text)) << text;
            }
        }
    }
    void trainerSheets()
    {
        QFETCH(QString, sheet);
        const auto parsed = paper::parseSheet(sheet);
        QVERIFY(std::holds_alternative<paper::Sheet>(parsed));
        const auto &examples = std::get<paper::TrainerSheet>(std::get<paper::Sheet>(parsed));
        // A fixed seed, so a failing row repeats the same examples.
        const Document document = build({{examples}, true}, 2026);
        const QStringList shown = textsOf(document.sections[0], Block::Kind::Examples);
        const QStringList key = textsOf(document.sections[1], Block::Kind::Grid);
        QCOMPARE(shown.size(), 200);
        QCOMPARE(key.size(), 200);
        std::array<int, 4> seen{};
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const std::optional<trainer::Question> q = readExample(shown[i]);
            QVERIFY2(q, qPrintable(shown[i]));
            // The operation's index picks its flag in the sheet's four-flag array, so no unchosen
            // operation appears.
            QVERIFY2(examples.operations[size_t(q->operation)], qPrintable(shown[i]));
            // The same acceptance rule as the trainer's generator, applied to the numbers read
            // back from the printed line.
            QVERIFY2(trainer::QuestionGenerator::acceptable(q->operation, examples.size, q->operandA, q->operandB),
                     qPrintable(shown[i]));
            ++seen[size_t(q->operation)];
            QString expected = shown[i];
            // The key repeats the example with the blank filled in: «37 + 48 = ____» becomes «37 +
            // 48 = 85».
            expected.replace(QStringLiteral("____"), QString::number(q->expectedAnswer()));
            QCOMPARE(key[i], expected);
        }
        // Every chosen operation comes up in 200 examples.
        for (size_t op = 0; op < 4; ++op)
            QCOMPARE(seen[op] > 0, examples.operations[op]);

        // The same seed repeats the sheet exactly, and another seed changes it.
        QCOMPARE(build({{examples}, true}, 2026), document);
        QVERIFY(build({{examples}, true}, 2027) != document);
    }

    // Several sheets, each in its own section, the key last; without the key nothing follows.
    void severalSheetsAndTheKey()
    {
        // Cards, a test and examples together, with the key.
        const Request request{{paper::CardsSheet{{1, 2, 3}}, paper::TestSheet{4, {}},
                               paper::TrainerSheet{{true, false, false, false}, NumberSize::TwoDigit, 10}},
                              true};
        const Document withKey = build(request);
        QCOMPARE(withKey.sections.size(), 4);
        // Every sheet answers in its own group of the key section.
        QCOMPARE(withKey.sections[3].groups.size(), 3); // one part per sheet
        // Sheets are named in order and joined by «; ». The card range uses an en dash.
        QCOMPARE(withKey.title, QStringLiteral("Цифрограй: карточки 1\u20133; тест «Вариант 4»; 10 примеров; ответы"));
        Request without = request;
        without.answers = false;
        const Document noKey = build(without);
        QCOMPARE(noKey.sections.size(), 3);
        QVERIFY(!noKey.title.contains(QStringLiteral("ответы")));
        // Adding the key leaves the three sheet sections exactly as they were with the same seed.
        QCOMPARE(noKey.sections, withKey.sections.mid(0, 3));
        // Each sheet starts on a page of its own, and the key too.
        QCOMPARE(pagesOf(noKey), 4); // two for three cards, one test, one sheet of examples
        // The key adds one page of its own.
        QCOMPARE(pagesOf(withKey), 5);
    }

    // ---- the PDF file

    void pdfFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Карточки.pdf"));
        const Document document = build({{paper::CardsSheet{{1, 2}}}, true});
        // writePdf gives nullopt on success and a message on failure.
        std::optional<QString> failed = paper::writePdf(document, path);
        QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
        {
            QFile file(path); // closed before the file is replaced: Windows keeps an open file
            QVERIFY(file.open(QIODevice::ReadOnly));
            // A PDF file starts with the «%PDF-» header.
            QVERIFY(file.read(5) == "%PDF-");
        }
        // Hidden files are listed too, so nothing besides the PDF is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Карточки.pdf")});

        // Written again over the old file, which is replaced whole.
        failed = paper::writePdf(build({{paper::CardsSheet{{3}}}, true}), path);
        QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Карточки.pdf")});
    }

    void unwritablePdf_data()
    {
        QTest::addColumn<QString>("name");
        // One path whose folder does not exist, and one that is an existing folder.
        QTest::newRow("no such folder") << QStringLiteral("нет папки/лист.pdf");
        QTest::newRow("a folder") << QStringLiteral("папка");
    }
    void unwritablePdf()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        // The folder is made first, so the second row aims the PDF at a folder.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("папка")));
        const std::optional<QString> failed = paper::writePdf(build({{paper::CardsSheet{{1}}}, true}), dir.filePath(name));
        QVERIFY(failed);
        QVERIFY2(failed->contains(QRegularExpression(QStringLiteral("[а-я]{4}"))), qPrintable(*failed));
        // A failed write leaves no file in the folder and nothing inside «папка».
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(QDir(dir.filePath(QStringLiteral("папка"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // ---- the print window

    // The window and the command line make the same document for the same choice.
    void windowAsCommandLine_data()
    {
        // One row describes the clicks on the window; the last column gives the command-line words
        // that should mean the same.
        QTest::addColumn<int>("firstCard"); // 0: no cards
        QTest::addColumn<int>("lastCard");
        QTest::addColumn<int>("test");      // 0: no test; 1..10 a variant; 11 the example file
        QTest::addColumn<QString>("operations"); // empty: no examples
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("arguments");
        // The window opens with cards 1 to 2 and the key. Digits and count only matter when
        // operations are given.
        QTest::newRow("as it opens") << 1 << 2 << 0 << QString() << 1 << 20 << true << "cards:1-2";
        QTest::newRow("cards, no key") << 4 << 9 << 0 << QString() << 1 << 20 << false << "cards:4-9 --no-answers";
        QTest::newRow("one card") << 100 << 100 << 0 << QString() << 1 << 20 << true << "cards:100";
        QTest::newRow("variant 7") << 0 << 0 << 7 << QString() << 1 << 20 << true << "test:7";
        QTest::newRow("teacher's file") << 0 << 0 << 11 << QString() << 1 << 20 << true << "test:" + kExampleGift;
        QTest::newRow("examples") << 0 << 0 << 0 << "*/" << 3 << 35 << true << "trainer:*/:3:35";
        QTest::newRow("everything") << 3 << 5 << 10 << "+-*/" << 2 << 200 << false
                                    << "cards:3-5 test:10 trainer:+-*/:2:200 --no-answers";
    }
    void windowAsCommandLine()
    {
        QFETCH(int, firstCard);
        QFETCH(int, lastCard);
        QFETCH(int, test);
        QFETCH(QString, operations);
        QFETCH(int, digits);
        QFETCH(int, count);
        QFETCH(bool, answers);
        QFETCH(QString, arguments);

        paper::PrintWindow window;
        window.show();
        const auto button = [&](const char *name) { return window.findChild<QAbstractButton *>(QLatin1String(name)); };
        // Clicks the spin box's plus or minus button until it shows the target, instead of setting
        // the value; the count box is read-only. For example, spnDo going from 2 to 9 takes seven
        // clicks on cmdDoPlus.
        const auto step = [&](const char *spin, const char *prefix, int target) {
            auto *box = window.findChild<QSpinBox *>(QLatin1String(spin));
            while (box->value() != target)
                testutil::click(button(qPrintable(QStringLiteral("cmd%1%2").arg(QLatin1String(prefix),
                                                                                  box->value() < target ? "Plus" : "Minus"))));
        };
        // Cards are ticked when the window opens, so a row without cards unticks them.
        if (firstCard == 0) {
            tick(button("chkKartochki"));
        } else {
            step("spnDo", "Do", lastCard); // the last card first: the range runs upwards
            step("spnOt", "Ot", firstCard);
        }
        if (test > 0) {
            tick(button("chkTest"));
            auto *tests = window.findChild<QComboBox *>(QStringLiteral("cboTest"));
            // The ten variants fill the first ten entries of the combo box.
            if (test <= 10) {
                tests->setCurrentIndex(test - 1);
            } else {
                // The open-file dialog is replaced by one that returns the example path, and the
                // combo then shows the file by name.
                window.setOpenFileDialog([](QWidget *) { return kExampleGift; });
                testutil::click(button("cmdFile"));
                QCOMPARE(tests->currentText(), QStringLiteral("Умножение"));
            }
        }
        if (!operations.isEmpty()) {
            tick(button("chkPrimery"));
            // Boxes in the order of the signs +, -, *, /. Only a box whose state differs from the
            // row is ticked, since a tick flips it.
            const char *boxes[] = {"chkClo", "chkWih", "chkUmn", "chkDel"};
            const QString signs = QStringLiteral("+-*/");
            for (int i = 0; i < 4; ++i) {
                if (button(boxes[i])->isChecked() != operations.contains(signs[i]))
                    tick(button(boxes[i]));
            }
            tick(button(digits == 1 ? "optH1" : digits == 2 ? "optH2" : "optH3"));
            step("spnCount", "Count", count);
        }
        // The key is on by default; one tick turns it off.
        if (!answers)
            tick(button("chkOtvety"));

        // A whole argument list as main would see it: program name, «--pdf» with its file, then
        // the sheet words.
        QStringList words{QStringLiteral("cifrograi"), QStringLiteral("--pdf"), QStringLiteral("out.pdf")};
        words << arguments.split(u' ');
        const auto parsed = shell::parseCommandLine(words);
        const auto *bad = std::get_if<shell::CommandLineError>(&parsed);
        QVERIFY2(!bad, bad ? qPrintable(bad->message) : "");
        const Request fromCommandLine = std::get<shell::CommandLine>(parsed).worksheets;
        // The requests must match, and so must the documents built from them with the same seed.
        QCOMPARE(window.request(), fromCommandLine);
        QCOMPARE(build(window.request(), 99), build(fromCommandLine, 99));
        QVERIFY(button("cmdPrint")->isEnabled());
        QVERIFY(button("cmdPdf")->isEnabled());
    }

    // Printing needs something to print: a kind, and an operation for examples.
    void nothingToPrint()
    {
        paper::PrintWindow window;
        window.show();
        const auto button = [&](const char *name) { return window.findChild<QAbstractButton *>(QLatin1String(name)); };
        // Cards are chosen at opening, so saving is allowed right away.
        QVERIFY(button("cmdPdf")->isEnabled());
        QVERIFY(!button("chkClo")->isEnabled()); // the examples' settings wait for «Примеры»
        // With cards unticked nothing is chosen: both output buttons and the card steppers turn
        // off.
        tick(button("chkKartochki"));
        QVERIFY(!button("cmdPdf")->isEnabled());
        QVERIFY(!button("cmdPrint")->isEnabled());
        QVERIFY(!button("cmdOtPlus")->isEnabled());
        tick(button("chkPrimery"));
        QVERIFY(button("chkClo")->isEnabled());
        QVERIFY(button("cmdPdf")->isEnabled());
        // Examples open with + and - chosen. Unticking both leaves no operation, so saving is off
        // until division is ticked.
        tick(button("chkClo"));
        tick(button("chkWih"));
        QVERIFY(!button("cmdPdf")->isEnabled());
        tick(button("chkDel"));
        QVERIFY(button("cmdPdf")->isEnabled());
        // The steppers stop at their ends.
        tick(button("chkKartochki"));
        QVERIFY(!button("cmdOtMinus")->isEnabled());
        QVERIFY(button("cmdOtPlus")->isEnabled());
        auto *count = window.findChild<QSpinBox *>(QStringLiteral("spnCount"));
        QVERIFY(count->isReadOnly());
        // Setting the box directly to the largest count turns off its plus button.
        count->setValue(paper::maxExamples);
        QVERIFY(!button("cmdCountPlus")->isEnabled());
    }

    // «Сохранить PDF…» writes the chosen file, «.pdf» added when missing.
    void savePdf()
    {
        QTemporaryDir dir;
        paper::PrintWindow window;
        window.show();
        int asked = 0;
        QWidget *askedOver = nullptr;
        // The save dialog is replaced by one that counts its calls, records its parent, and gives
        // a name without an extension.
        window.setSaveFileDialog([&](QWidget *parent) {
            ++asked;
            askedOver = parent;
            return dir.filePath(QStringLiteral("Карточки 3А"));
        });
        // Records any message box that opens. A successful save shows none.
        testutil::BoxAnswerer boxes;
        testutil::click(window.findChild<QPushButton *>(QStringLiteral("cmdPdf")));
        QCOMPARE(asked, 1);
        QCOMPARE(askedOver, &window);
        QVERIFY(boxes.seen.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Карточки 3А.pdf")});

        // Cancelled: nothing written.
        window.setSaveFileDialog([](QWidget *) { return QString(); });
        testutil::click(window.findChild<QPushButton *>(QStringLiteral("cmdPdf")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

    // A broken teacher's file: the warning of the tests menu, and nothing is saved or printed.
    void brokenFileWarns()
    {
        QTemporaryDir dir;
        // An Aiken-style question whose ANSWER letter C is not among its two choices, so the file
        // reads as broken.
        const QString path = writeFile(dir, QStringLiteral("Сломанный.txt"), "Вопрос\nA) 1\nB) 2\nANSWER: C\n");
        const testmode::TestFileContents contents = testmode::readTestFileAt(path);
        QVERIFY(!contents.ok());
        paper::PrintWindow window;
        window.show();
        // The file is chosen before the test is ticked, so the broken file becomes the test sheet.
        window.chooseTestFile(path);
        tick(window.findChild<QCheckBox *>(QStringLiteral("chkTest")));
        int asked = 0;
        window.setSaveFileDialog([&](QWidget *) {
            ++asked;
            return dir.filePath(QStringLiteral("лист.pdf"));
        });
        for (const char *name : {"cmdPdf", "cmdPrint"}) {
            testutil::BoxAnswerer boxes;
            // Each button's warning is dismissed with OK. QTRY_COMPARE waits, since the box may
            // open through the event loop.
            boxes.queue(QMessageBox::Ok);
            testutil::click(window.findChild<QPushButton *>(QLatin1String(name)));
            QTRY_COMPARE(boxes.seen.size(), 1);
            QCOMPARE(boxes.seen[0].title, testmode::testsTitle);
            QCOMPARE(boxes.seen[0].text, testmode::brokenTestFileText(path, contents.errors));
            QCOMPARE(boxes.seen[0].icon, QMessageBox::Warning);
            QCOMPARE(boxes.unexpected, 0);
        }
        // The warning comes before the save dialog, which is never asked, and only the broken file
        // stays in the folder.
        QCOMPARE(asked, 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Сломанный.txt")});
    }

    // The teacher's files of the test folders are offered after the ten variants.
    void listsTeachersFiles()
    {
        QTemporaryDir dir;
        writeFile(dir, QStringLiteral("Деление.gift"), "Сколько будет 8:2? {=4 ~6}\n");
        // The window is given one folder to search for teachers' files.
        paper::PrintWindow window({dir.path()});
        auto *tests = window.findChild<QComboBox *>(QStringLiteral("cboTest"));
        // Ten variants, then the one file found, listed by its name.
        QCOMPARE(tests->count(), 11);
        QCOMPARE(tests->itemText(0), QStringLiteral("Вариант 1"));
        QCOMPARE(tests->itemText(10), QStringLiteral("Деление"));
        tests->setCurrentIndex(10);
        tick(window.findChild<QCheckBox *>(QStringLiteral("chkTest")));
        tick(window.findChild<QCheckBox *>(QStringLiteral("chkKartochki")));
        const paper::TestSheet sheet{0, QDir(dir.path()).filePath(QStringLiteral("Деление.gift"))};
        // Choosing that entry asks for the file by its full path, with no cards and the key on.
        QCOMPARE(window.request(), (Request{{sheet}, true}));
        QCOMPARE(window.windowTitle(), QStringLiteral("Печать заданий"));
    }
};

// Makes main(), which creates the application object and runs every private slot in order.
QTEST_MAIN(TestPaper)
#include "tst_paper.moc"
