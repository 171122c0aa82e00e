// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "paper/worksheet.h"

#include "cards/taskcard.h"
#include "testmode/testbank.h"
#include "testmode/testcatalogue.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace paper {
namespace {

using trainer::NumberSize;
using trainer::Operation;

// Each request begins with one of these case-sensitive prefixes, which parseSheet strips before
// parsing.
const QString kCardsPrefix = QStringLiteral("cards:");
const QString kTestPrefix = QStringLiteral("test:");
const QString kTrainerPrefix = QStringLiteral("trainer:");

constexpr int kExampleColumns = 3;
constexpr int kExampleKeyColumns = kExampleColumns; // the key row by row as the sheet
constexpr int kCardWritingLines = 5; // three steps, the answer and the check
// Rules for working out the word problem on a card.
constexpr int kProblemWritingLines = 3;

// Digits only, and small enough to be read as an int: anything longer is out of every range.
std::optional<int> readWhole(const QString &text)
{
    // At most six digits, so the value is at most 999999 and toInt cannot overflow; leading zeros
    // are accepted, so "007" reads as 7.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,6}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

// "1-5,9" gives cards 1, 2, 3, 4, 5, 9.
std::variant<Sheet, QString> parseCards(const QString &sheet, const QString &list)
{
    const QString example = QStringLiteral("например cards:1-5,9");
    if (list.isEmpty())
        return QStringLiteral("в листе «%1» не указаны номера карточек, %2").arg(sheet, example);
    CardsSheet cards;
    // An empty item, as in "1,,2" or a trailing comma, is rejected below.
    for (const QString &item : list.split(u',')) {
        // Either a hyphen or an en dash separates the ends of a range.
        QStringList ends = item.split(QRegularExpression(QStringLiteral("[-\u2013]")));
        if (ends.size() > 2 || item.isEmpty()) {
            return QStringLiteral("в листе «%1» не понят номер «%2»: номера пишутся через запятую, диапазоны через "
                                  "дефис, %3")
                .arg(sheet, item, example);
        }
        // A single number splits into one piece, which serves as both ends of the range.
        std::optional<int> first = readWhole(ends.constFirst());
        std::optional<int> last = readWhole(ends.constLast());
        if (!first || !last) {
            return QStringLiteral("в листе «%1» не понят номер «%2»: номера пишутся цифрами через запятую, "
                                  "диапазоны через дефис, %3")
                .arg(sheet, item, example);
        }
        // Both ends are checked against the card numbering before the order check, so "0-3"
        // reports card 0.
        for (int number : {*first, *last}) {
            if (number < cards::firstCard || number > cards::lastCard) {
                return QStringLiteral("в листе «%1» нет карточки %2: карточки пронумерованы от %3 до %4")
                    .arg(sheet)
                    .arg(number)
                    .arg(cards::firstCard)
                    .arg(cards::lastCard);
            }
        }
        if (*first > *last) {
            return QStringLiteral("в листе «%1» диапазон «%2» идёт по убыванию: меньший номер пишется первым (%3-%4)")
                .arg(sheet, item)
                .arg(*last)
                .arg(*first);
        }
        // Numbers are appended in the order given and duplicates are kept, so "3,3" prints card 3
        // twice.
        for (int number = *first; number <= *last; ++number)
            cards.cards.append(number);
    }
    return cards;
}

std::variant<Sheet, QString> parseTest(const QString &sheet, const QString &what)
{
    if (what.isEmpty())
        return QStringLiteral("в листе «%1» не указан ни номер варианта, ни файл теста").arg(sheet);
    // Any run of digits is taken as a variant; readWhole and the range check then reject values
    // that are too long or out of range.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (digits.match(what).hasMatch()) {
        const std::optional<int> variant = readWhole(what);
        if (!variant || *variant < 1 || *variant > testmode::variantCount) {
            return QStringLiteral("в листе «%1» нет варианта %2: варианты — от 1 до %3 (файл с таким именем "
                                  "пишется как ./%2)")
                .arg(sheet, what)
                .arg(testmode::variantCount);
        }
        return TestSheet{*variant, {}};
    }
    // Anything that is not all digits is a file path; a variant of 0 marks the file case in
    // buildTest.
    return TestSheet{0, what};
}

std::optional<Operation> operationOf(QChar sign)
{
    switch (sign.unicode()) {
    case u'+':
        return Operation::Addition;
    case u'-':
    case u'\u2212': // the minus sign
        return Operation::Subtraction;
    case u'*':
    case u'\u00B7':
    case u'\u00D7':
        return Operation::Multiplication;
    case u'/':
    case u':':
    case u'\u00F7':
        return Operation::Division;
    default:
        return std::nullopt;
    }
}

// "+-:2:20" yields signs "+-", digits "2" and count "20". ":+:1:10" works too: the last two colons
// are at 5 and 3, so the signs are ":+".
std::variant<Sheet, QString> parseTrainer(const QString &sheet, const QString &fields)
{
    // The operations may hold the colon of division, so the fields are read from the right.
    const qsizetype countColon = fields.lastIndexOf(u':');
    // The count's colon must not be the first character, since the digits field needs a colon
    // before it.
    const qsizetype digitsColon = countColon > 0 ? fields.lastIndexOf(u':', countColon - 1) : -1;
    if (digitsColon < 0) {
        return QStringLiteral("в листе «%1» нужны действия, разрядность и число примеров: "
                              "trainer:ДЕЙСТВИЯ:РАЗРЯДЫ:КОЛИЧЕСТВО, например trainer:+-:2:20")
            .arg(sheet);
    }
    const QString signs = fields.left(digitsColon);
    const QString digits = fields.mid(digitsColon + 1, countColon - digitsColon - 1);
    const QString count = fields.mid(countColon + 1);

    TrainerSheet result;
    if (signs.isEmpty())
        return QStringLiteral("в листе «%1» не указаны действия: пишутся знаки + - * / (или · : × ÷)").arg(sheet);
    // A repeated sign just sets the same flag again.
    for (const QChar sign : signs) {
        const std::optional<Operation> operation = operationOf(sign);
        if (!operation) {
            return QStringLiteral("в листе «%1» неизвестное действие «%2»: пишутся знаки + - * / (или · : × ÷)")
                .arg(sheet, QString(sign));
        }
        // The set is indexed by the operation's enumerator value.
        result.operations[size_t(*operation)] = true;
    }
    const std::optional<int> size = readWhole(digits);
    if (!size || *size < 1 || *size > 3) {
        return QStringLiteral("в листе «%1» неверная разрядность «%2»: нужно 1, 2 или 3 (однозначные, двузначные "
                              "или трехзначные числа)")
            .arg(sheet, digits);
    }
    // Digit counts 1 to 3 become enumerator values 0 to 2.
    result.size = static_cast<NumberSize>(*size - 1);
    const std::optional<int> examples = readWhole(count);
    if (!examples || *examples < 1 || *examples > maxExamples) {
        return QStringLiteral("в листе «%1» неверное число примеров «%2»: нужно от 1 до %3")
            .arg(sheet, count)
            .arg(maxExamples);
    }
    result.count = *examples;
    return result;
}

// «карточки 1–5, 9», «карточка 7»
QString cardsTitle(const QList<int> &cards)
{
    QStringList parts;
    // Runs of consecutive numbers are merged: [1, 2, 3, 4, 5, 9] gives «1–5» and «9». Duplicates
    // do not join a run, so [1, 1] prints «1, 1» and takes the plural.
    for (qsizetype i = 0; i < cards.size();) {
        qsizetype j = i;
        while (j + 1 < cards.size() && cards[j + 1] == cards[j] + 1)
            ++j;
        parts << (j > i ? QStringLiteral("%1\u2013%2").arg(cards[i]).arg(cards[j]) : QString::number(cards[i]));
        i = j + 1;
    }
    return (cards.size() == 1 ? QStringLiteral("карточка ") : QStringLiteral("карточки ")) + parts.join(u", ");
}

// 1 пример, 2 примера, 5 примеров
QString examplesWord(int count)
{
    // Russian plurals: 21 ends in 1 and takes «пример», but 11 to 14 in the last two digits (11,
    // 112) take «примеров».
    const int lastTwo = count % 100;
    const int last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return QStringLiteral("примеров");
    if (last == 1)
        return QStringLiteral("пример");
    if (last >= 2 && last <= 4)
        return QStringLiteral("примера");
    return QStringLiteral("примеров");
}

Block block(Block::Kind kind, const QString &text = {})
{
    Block b;
    b.kind = kind;
    // Only a null string is skipped, so the default argument adds no text while an empty but
    // non-null string becomes an empty first text.
    if (!text.isNull())
        b.texts << text;
    return b;
}

Block lines(Block::Kind kind, QStringList texts, int count)
{
    Block b;
    b.kind = kind;
    b.texts = std::move(texts);
    b.lines = count;
    return b;
}

Block grid(QStringList texts, int columns, Block::Kind kind = Block::Kind::Grid)
{
    Block b;
    b.kind = kind;
    b.texts = std::move(texts);
    b.columns = columns;
    return b;
}

// The root as the key writes it: "x=36" gives «x = 36».
QString rootText(const QString &answerLine)
{
    // Every '=' is padded, not only the first.
    QString text = answerLine;
    return text.replace(u'=', QStringLiteral(" = "));
}

// Per sheet: the section to print, its part of the answer key and the phrase used in the document
// title.
struct Built {
    Section sheet;
    Group key;
    QString title;
};

Built buildCards(const CardsSheet &sheet)
{
    Built built;
    // Cards are cut apart after printing, so dashed lines separate them; each card is one group
    // and stays whole on its page.
    built.sheet.cutApart = true;
    built.title = cardsTitle(sheet.cards);
    QStringList keyLines;
    for (int number : sheet.cards) {
        // The card window shows the bank's equations exactly as they are stored.
        const cards::TaskCard &card = cards::cardBank(number);
        Group group;
        group.blocks << block(Block::Kind::PupilLine, pupilLine) << block(Block::Kind::Heading, cardHeading(number))
                     << lines(Block::Kind::Equations, {card.equation1, card.equation2}, kCardWritingLines)
                     << block(Block::Kind::Text, card.problemText)
                     << lines(Block::Kind::WritingLines, {}, kProblemWritingLines)
                     << block(Block::Kind::Text, QStringLiteral("Ответ: ____________"));
        built.sheet.groups << group;
        keyLines << QStringLiteral("%1: %2; %3; задача: %4")
                        .arg(cardHeading(number), rootText(card.answer1), rootText(card.answer2), card.problemAnswer);
    }
    // One column, since each card's key line holds both roots and the answer to the problem.
    built.key.blocks << block(Block::Kind::Subheading, QStringLiteral("Карточки")) << grid(keyLines, 1);
    return built;
}

struct PrintedQuestion {
    QString text;
    QStringList answers;
    // 1-based, as the sources number their answers.
    int rightAnswer = 1;
};

std::variant<Built, SheetError> buildTest(const TestSheet &sheet)
{
    QString caption;
    QList<PrintedQuestion> questions;
    if (sheet.variant > 0) {
        caption = QStringLiteral("Вариант %1").arg(sheet.variant);
        for (const testmode::TestQuestion &q : testmode::variantQuestions(sheet.variant)) {
            PrintedQuestion printed{q.questionText.toString(), {}, q.rightAnswer};
            for (int a = 1; a <= q.answerCount; ++a)
                printed.answers << q.answer(a).toString();
            questions << printed;
        }
    } else {
        testmode::TestFileContents contents = testmode::readTestFileAt(sheet.path);
        // A test file that cannot be read stops the whole document, carrying the file's path and
        // errors.
        if (!contents.ok())
            return SheetError{sheet.path, contents.errors};
        // The caption is the file name without its last suffix: "a.b.txt" gives "a.b".
        caption = QFileInfo(sheet.path).completeBaseName();
        for (const testmode::FileQuestion &q : contents.questions)
            questions << PrintedQuestion{q.text, q.answers, q.rightAnswer};
    }

    Built built;
    built.title = QStringLiteral("тест «%1»").arg(caption);
    QStringList keyLines;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        const PrintedQuestion &q = questions[i];
        Group group;
        // The pupil line and heading go into the first question's group so that they never part
        // from it across a page break.
        if (i == 0)
            group.blocks << block(Block::Kind::PupilLine, pupilLine) << block(Block::Kind::Heading, caption);
        group.blocks << block(Block::Kind::Text, QStringLiteral("%1. %2").arg(i + 1).arg(q.text));
        group.blocks << lines(Block::Kind::Choices, q.answers, 0);
        built.sheet.groups << group;
        // A right answer outside the list gives an empty string in the key rather than failing.
        keyLines << QStringLiteral("%1. %2").arg(i + 1).arg(q.answers.value(q.rightAnswer - 1));
    }
    built.key.blocks << block(Block::Kind::Subheading, caption) << grid(keyLines, 2);
    return built;
}

Built buildTrainer(const TrainerSheet &sheet, const trainer::UniformSource &uniform)
{
    // A new generator draws from the given uniform source count times; each example and its key
    // come from the same question.
    trainer::QuestionGenerator generator(uniform);
    QStringList examples;
    QStringList results;
    for (int i = 0; i < sheet.count; ++i) {
        const trainer::Question q = generator.next(sheet.operations, sheet.size);
        examples << exampleText(q);
        results << exampleKey(q);
    }
    const QString heading = QStringLiteral("Примеры");
    const QString settings =
        QStringLiteral("Действия: %1. Числа: %2.").arg(operationNames(sheet.operations), sizeName(sheet.size));
    Built built;
    built.title = QStringLiteral("%1 %2").arg(sheet.count).arg(examplesWord(sheet.count));
    Group group;
    group.blocks << block(Block::Kind::PupilLine, pupilLine) << block(Block::Kind::Heading, heading)
                 << block(Block::Kind::Text, settings) << grid(examples, kExampleColumns, Block::Kind::Examples);
    built.sheet.groups << group;
    built.key.blocks << block(Block::Kind::Subheading, heading) << grid(results, kExampleKeyColumns);
    return built;
}

} // namespace

// A text matching none of the prefixes, or using a different case, gets the message listing the
// accepted forms.
std::variant<Sheet, QString> parseSheet(const QString &text)
{
    if (text.startsWith(kCardsPrefix))
        return parseCards(text, text.mid(kCardsPrefix.size()));
    if (text.startsWith(kTestPrefix))
        return parseTest(text, text.mid(kTestPrefix.size()));
    if (text.startsWith(kTrainerPrefix))
        return parseTrainer(text, text.mid(kTrainerPrefix.size()));
    return QStringLiteral("«%1» — не лист для печати: нужно cards:НОМЕРА, test:ВАРИАНТ, test:ФАЙЛ или "
                          "trainer:ДЕЙСТВИЯ:РАЗРЯДЫ:КОЛИЧЕСТВО")
        .arg(text);
}

std::variant<Document, SheetError> buildDocument(const Request &request, const trainer::UniformSource &uniform)
{
    Document document;
    Section key;
    QStringList titles;
    for (const Sheet &sheet : request.sheets) {
        Built built;
        if (const auto *cards = std::get_if<CardsSheet>(&sheet)) {
            built = buildCards(*cards);
        } else if (const auto *test = std::get_if<TestSheet>(&sheet)) {
            std::variant<Built, SheetError> made = buildTest(*test);
            // The first sheet that fails ends the build; nothing from earlier sheets is returned.
            if (auto *error = std::get_if<SheetError>(&made))
                return std::move(*error);
            built = std::get<Built>(std::move(made));
        } else {
            built = buildTrainer(std::get<TrainerSheet>(sheet), uniform);
        }
        document.sections << built.sheet;
        titles << built.title;
        // The «Ответы» heading is prepended only to the first key group, so it moves to a page
        // together with that group.
        if (key.groups.isEmpty()) // the key's heading stays with its first part
            built.key.blocks.prepend(block(Block::Kind::Heading, QStringLiteral("Ответы")));
        key.groups << built.key;
    }
    // The key becomes a last section, on its own page, only when answers were requested.
    if (request.answers && !key.groups.isEmpty()) {
        document.sections << key;
        titles << QStringLiteral("ответы");
    }
    document.title = QStringLiteral("Цифрограй: ") + titles.join(QStringLiteral("; "));
    return document;
}

QString cardHeading(int number)
{
    return QStringLiteral("Карточка %1").arg(number);
}

QString exampleText(const trainer::Question &q)
{
    // The four underscores are the blank that the painter stretches for the pupil's result.
    return QStringLiteral("%1 %2 %3 = ____").arg(q.leftNumber()).arg(q.sign()).arg(q.rightNumber());
}

QString exampleKey(const trainer::Question &q)
{
    return QStringLiteral("%1 %2 %3 = %4").arg(q.leftNumber()).arg(q.sign()).arg(q.rightNumber()).arg(q.expectedAnswer());
}

QString operationNames(const trainer::OperationSet &operations)
{
    static const QString names[] = {QStringLiteral("сложение"), QStringLiteral("вычитание"),
                                    QStringLiteral("умножение"), QStringLiteral("деление")};
    QStringList chosen;
    // Names are picked by the same positions that parseTrainer sets from the enumerator values.
    for (size_t i = 0; i < operations.size(); ++i) {
        if (operations[i])
            chosen << names[i];
    }
    return chosen.join(QStringLiteral(", "));
}

QString sizeName(trainer::NumberSize size)
{
    switch (size) {
    case NumberSize::OneDigit:
        return QStringLiteral("однозначные");
    case NumberSize::TwoDigit:
        return QStringLiteral("двузначные");
    case NumberSize::ThreeDigit:
        return QStringLiteral("трехзначные");
    }
    // A value outside the three listed sizes yields an empty name.
    return {};
}

} // namespace paper
