// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <optional>

namespace shell {

namespace {

// Option names without dashes, shared by the option list and by every lookup in the parser, so
// that a name is spelled in one place.
const QString kScale = QStringLiteral("scale");
const QString kTests = QStringLiteral("tests");
const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");
const QString kPdf = QStringLiteral("pdf");
const QString kNoAnswers = QStringLiteral("no-answers");
const QString kSeed = QStringLiteral("seed");

// The range for a --scale factor, which also sets where autoScaleFactor begins and ends its
// search.
constexpr double kMinFactor = 1.0;
constexpr double kMaxFactor = 4.0;

// Builds a fresh list on each call, for parseCommandLine and for commandLineHelp; the order here
// is the order of the options in the help text.
QList<QCommandLineOption> options()
{
    return {
        QCommandLineOption(kScale,
                           QStringLiteral("все окна крупнее в МАСШТАБ раз: число от 1 до 4 с точкой или "
                                          "запятой (1.5 или 1,5); auto — самый крупный масштаб, при котором "
                                          "окна помещаются на экране (для интерактивной доски)"),
                           QStringLiteral("МАСШТАБ")),
        QCommandLineOption(kTests,
                           QStringLiteral("папка с файлами тестов учителя; параметр можно повторить"),
                           QStringLiteral("ПАПКА")),
        QCommandLineOption(kPdf,
                           QStringLiteral("записать листы с заданиями для печати в PDF-файл ФАЙЛ и выйти, без окна; "
                                          "листы перечисляются после файла (см. ниже)"),
                           QStringLiteral("ФАЙЛ")),
        QCommandLineOption(kNoAnswers, QStringLiteral("с --pdf: без листа ответов для учителя")),
        QCommandLineOption(kSeed,
                           QStringLiteral("с --pdf: при одном и том же ЧИСЛЕ одни и те же примеры тренажера "
                                          "(без него каждый раз новые)"),
                           QStringLiteral("ЧИСЛО")),
        QCommandLineOption({QStringLiteral("h"), kHelp}, QStringLiteral("показать эту справку и выйти")),
        QCommandLineOption({QStringLiteral("v"), kVersion}, QStringLiteral("показать версию программы и выйти")),
    };
}

// Every message starts with the program's name, e.g. «cifrograi: параметр …».
CommandLineError error(const QString &text)
{
    return {QStringLiteral("cifrograi: ") + text};
}

// An option's name without its leading dashes and a value after "=".
QString bareName(const QString &argument)
{
    // For "--scale=2" the part before '=' is "--scale" and the dashes are stripped, giving
    // "scale"; "-h" gives "h".
    QString name = argument.section(QLatin1Char('='), 0, 0);
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    return name;
}

// The argument as the user wrote it that names the option (without a value after "=").
QString writtenOption(const QStringList &arguments, const QString &name)
{
    // Starts at 1 to skip the program's name and stops at "--", after which nothing is an option.
    // "-platform=x" is found by its name "platform" and returned as "-platform".
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("--"))
            break;
        if (arguments[i].startsWith(QLatin1Char('-')) && bareName(arguments[i]) == name)
            return arguments[i].section(QLatin1Char('='), 0, 0);
    }
    // The option was not found as written, so it gets the usual dashes: one for a one-letter name
    // ("x" gives "-x"), two otherwise ("foo" gives "--foo").
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// A syntax error the parser found: an unknown option, a missing value or a value after a switch.
CommandLineError syntaxError(const QCommandLineParser &parser, const QStringList &arguments)
{
    // The parser gives unknown names without their dashes, so writtenOption finds the argument
    // again to show it as the user typed it; only the first unknown option is reported.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        return error(QStringLiteral("неизвестный параметр «%1»; список параметров выводит cifrograi --help")
                         .arg(writtenOption(arguments, unknown.constFirst())));
    }
    // The parser takes the next argument as the value whatever it is, so a value is only
    // missing after the last argument.
    const QString last = arguments.constLast();
    // An option that takes a value, standing last: "cifrograi --pdf" ends with "--pdf", so its
    // value is missing.
    for (const QString &name : {kScale, kTests, kPdf, kSeed}) {
        if (last == QStringLiteral("--") + name || last == QStringLiteral("-") + name)
            return error(QStringLiteral("после параметра «%1» не указано значение").arg(last));
    }
    // A switch written with a value, e.g. "--help=1" or "-v=2": its bare name matches a switch and
    // the argument holds '='.
    for (const QString &name : {kHelp, kVersion, kNoAnswers, QStringLiteral("h"), QStringLiteral("v")}) {
        for (const QString &argument : arguments) {
            if (argument.startsWith(QLatin1Char('-')) && argument.contains(QLatin1Char('=')) && bareName(argument) == name)
                return error(QStringLiteral("параметр «%1» не принимает значения").arg(argument));
        }
    }
    // Reached when none of the checks above recognises what the parser objected to.
    return error(QStringLiteral("не удалось разобрать параметры; список параметров выводит cifrograi --help"));
}

// A decimal with a point or a comma, nothing else: no sign, exponent, blanks or words.
std::optional<double> readFactor(const QString &text)
{
    // One to three digits, optionally a point or comma and one to six more: "1,5" and "2.25" pass,
    // "+2", "1e0", " 2" and "1." do not.
    static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,3}([.,][0-9]{1,6})?$"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    QString plain = text;
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // The pattern lets through numbers out of range, such as "0.5" or "999"; these are rejected
    // here.
    if (!ok || value < kMinFactor || value > kMaxFactor)
        return std::nullopt;
    return value;
}

std::optional<CommandLineError> checkTestFolder(const QString &folder)
{
    // An empty value such as --tests "" is rejected before QFileInfo is asked about it.
    if (folder.isEmpty())
        return error(QStringLiteral("после параметра «--tests» указана пустая папка"));
    const QFileInfo info(folder);
    if (!info.exists())
        return error(QStringLiteral("папка с тестами «%1» не найдена").arg(folder));
    if (!info.isDir())
        return error(QStringLiteral("«%1» — не папка, а параметру «--tests» нужна папка с тестами").arg(folder));
    // A folder needs both read and execute (enter) permission before its files can be listed.
    if (!info.isReadable() || !info.isExecutable())
        return error(QStringLiteral("папку с тестами «%1» нельзя прочитать: нет прав").arg(folder));
    return std::nullopt;
}

// --pdf FILE SHEET... [--no-answers] [--seed N]
std::optional<CommandLineError> readWorksheets(const QCommandLineParser &parser, CommandLine &result)
{
    // Called only when --pdf is set, so the list has at least one value and constFirst has
    // something to read.
    const QStringList files = parser.values(kPdf);
    if (files.size() > 1)
        return error(QStringLiteral("параметр «--pdf» указан несколько раз; нужен один файл"));
    result.pdfFile = files.constFirst();
    if (result.pdfFile.isEmpty())
        return error(QStringLiteral("после параметра «--pdf» указано пустое имя файла"));
    // The sheets are the positional arguments; each is parsed in order, and the phrase of the
    // first sheet that fails becomes the whole error, so no partial request is returned.
    const QStringList sheets = parser.positionalArguments();
    if (sheets.isEmpty()) {
        return error(QStringLiteral("после «--pdf %1» не указано, что печатать: например cards:1-5, test:3 или "
                                    "trainer:+-:2:20")
                         .arg(result.pdfFile));
    }
    for (const QString &text : sheets) {
        std::variant<paper::Sheet, QString> sheet = paper::parseSheet(text);
        if (const auto *bad = std::get_if<QString>(&sheet))
            return error(*bad);
        result.worksheets.sheets << std::get<paper::Sheet>(sheet);
    }
    // The key is printed unless --no-answers is given.
    result.worksheets.answers = !parser.isSet(kNoAnswers);
    const QStringList seeds = parser.values(kSeed);
    if (seeds.size() > 1)
        return error(QStringLiteral("параметр «--seed» указан несколько раз; нужен один"));
    if (seeds.size() == 1) {
        // Up to 20 digits and nothing else, so a sign, blanks or letters fail before conversion. A
        // 20-digit value above 2^64−1, such as 99999999999999999999, passes the pattern but makes
        // toULongLong set ok to false, so it is rejected too; a value that fails the pattern
        // leaves ok false.
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,20}$"));
        bool ok = false;
        const qulonglong seed = digits.match(seeds.constFirst()).hasMatch() ? seeds.constFirst().toULongLong(&ok) : 0;
        if (!ok) {
            return error(QStringLiteral("неверное число «%1» в параметре «--seed»: нужно целое число от 0 до %2")
                             .arg(seeds.constFirst())
                             .arg(std::numeric_limits<std::uint64_t>::max()));
        }
        result.seed = seed;
    }
    // The request becomes Pdf only after every sheet and the seed were accepted.
    result.request = CommandLine::Request::Pdf;
    return std::nullopt;
}

} // namespace

std::variant<CommandLine, CommandLineError> parseCommandLine(const QStringList &arguments)
{
    // Flow: a syntax check by the parser, then --help, then --version, then the --pdf part or the
    // checks against stray arguments, then --scale, then each --tests folder; the first problem
    // ends the parse.
    QCommandLineParser parser;
    // "-scale" reads as "--scale", and an unknown "-platform" is reported whole, not as "-p".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options());
    // The parser takes the first argument as the program's name, so an empty list is replaced by a
    // list holding a name alone.
    if (!parser.parse(arguments.isEmpty() ? QStringList{QStringLiteral("cifrograi")} : arguments))
        return syntaxError(parser, arguments);

    CommandLine result;
    // Help and version are answered before any value is checked, so "--help --scale 9" prints the
    // help; an unknown option has already failed in parse.
    if (parser.isSet(kHelp)) {
        result.request = CommandLine::Request::Help;
        return result;
    }
    if (parser.isSet(kVersion)) {
        result.request = CommandLine::Request::Version;
        return result;
    }

    // Without --pdf, sheets on the command line and the options meant for printing are errors
    // rather than being ignored.
    if (parser.isSet(kPdf)) {
        if (const std::optional<CommandLineError> bad = readWorksheets(parser, result))
            return *bad;
    } else {
        if (!parser.positionalArguments().isEmpty()) {
            return error(QStringLiteral("лишний аргумент «%1»: программа принимает только параметры, список выводит "
                                        "cifrograi --help")
                             .arg(parser.positionalArguments().constFirst()));
        }
        for (const QString &name : {kNoAnswers, kSeed}) {
            if (parser.isSet(name))
                return error(QStringLiteral("параметр «--%1» действует только вместе с «--pdf»").arg(name));
        }
    }

    // --scale and --tests are read in every mode, so a bad value fails a --pdf run as well.
    const QStringList scales = parser.values(kScale);
    if (scales.size() > 1)
        return error(QStringLiteral("параметр «--scale» указан несколько раз; нужен один"));
    if (scales.size() == 1) {
        const QString &value = scales.constFirst();
        // "auto" in any letter case, e.g. "AUTO" or "Auto".
        if (value.compare(QStringLiteral("auto"), Qt::CaseInsensitive) == 0) {
            result.scale = CommandLine::Scale::Auto;
        } else if (const std::optional<double> factor = readFactor(value)) {
            result.scale = CommandLine::Scale::Fixed;
            result.factor = *factor;
        } else {
            return error(QStringLiteral("неверный масштаб «%1» в параметре «--scale»: нужно число от 1 до 4 "
                                        "(например, 1.5 или 1,5) или auto")
                             .arg(value));
        }
    }

    // Each folder is checked in the order given and kept in that order; a folder given twice is
    // kept twice.
    for (const QString &folder : parser.values(kTests)) {
        if (const std::optional<CommandLineError> bad = checkTestFolder(folder))
            return *bad;
        result.testFolders << folder;
    }
    return result;
}

QString commandLineHelp()
{
    QString text = QStringLiteral("Использование: cifrograi [параметры]\n"
                                  "               cifrograi --pdf ФАЙЛ ЛИСТ... [--no-answers] [--seed ЧИСЛО]\n"
                                  "Цифрограй — математика в 3 классе: карточки с заданиями, тесты\n"
                                  "и тренажер устного счета.\n\nПараметры:\n");
    // First pass: the column of names as written, e.g. "-h, --help" or "--scale МАСШТАБ", and the
    // width of the longest one.
    QStringList names;
    int width = 0;
    const QList<QCommandLineOption> all = options();
    for (const QCommandLineOption &option : all) {
        QStringList written;
        for (const QString &name : option.names())
            written << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString line = written.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            line += QLatin1Char(' ') + option.valueName();
        names << line;
        // The longest entry is "--scale МАСШТАБ", 15 characters, so width is 15 and continuation
        // lines are indented 2 + 15 + 2 = 19 spaces, under the start of the descriptions.
        width = std::max(width, int(line.size()));
    }
    // Descriptions wrap at 80 columns, continued under their first line.
    constexpr int lineWidth = 80;
    const QString indent(2 + width + 2, QLatin1Char(' '));
    for (qsizetype i = 0; i < all.size(); ++i) {
        // A negative field width pads the name on the right, so every description starts at the
        // same column.
        QString line = QStringLiteral("  %1  ").arg(names[i], -width);
        bool lineHasWord = false;
        for (const QString &word : all[i].description().split(QLatin1Char(' '))) {
            // A word that would push the line past 80 characters starts a new indented line; a
            // word is always put on a line that has none yet, so a single long word is never lost
            // or split.
            if (lineHasWord && line.size() + 1 + word.size() > lineWidth) {
                text += line + QLatin1Char('\n');
                line = indent;
                lineHasWord = false;
            }
            line += (lineHasWord ? QStringLiteral(" ") : QString()) + word;
            lineHasWord = true;
        }
        text += line + QLatin1Char('\n');
    }
    // The part about sheets is fixed text and must be kept in step with what paper::parseSheet
    // accepts.
    text += QStringLiteral(
        "\nЛисты для печати (A4; после них — ответы для учителя):\n"
        "  cards:НОМЕРА     карточки с заданиями: номера от 1 до 100 через запятую,\n"
        "                   диапазоны через дефис (cards:1-5,9)\n"
        "  test:ВАРИАНТ     тест, вариант от 1 до 10 (test:3)\n"
        "  test:ФАЙЛ        тест учителя из файла .gift или .txt (test:Умножение.gift)\n"
        "  trainer:ДЕЙСТВИЯ:РАЗРЯДЫ:КОЛИЧЕСТВО\n"
        "                   примеры тренажера устного счета: действия из знаков\n"
        "                   + - * / (или · : × ÷), числа однозначные (1), двузначные (2)\n"
        "                   или трехзначные (3), от 1 до 200 примеров (trainer:+-:2:20)\n"
        "\nПримеры:\n"
        "  cifrograi --pdf карточки.pdf cards:1-5,9\n"
        "  cifrograi --pdf тест.pdf test:3 test:Умножение.gift --no-answers\n"
        "  cifrograi --pdf примеры.pdf trainer:+-:2:40 --seed 7\n");
    return text;
}

QString versionLine()
{
    return QStringLiteral("Цифрограй 3.0");
}

double autoScaleFactor(QSize availableGeometry)
{
    // Only 90 % of the available area in each direction is used.
    const double width = 0.9 * availableGeometry.width();
    const double height = 0.9 * availableGeometry.height();
    double best = kMinFactor;
    // The steps of 0.25 are exact in binary, so the loop ends at exactly 4.0. A larger factor only
    // makes the window larger, so the last factor that fits is the largest. For 1920×1040 the
    // limits are 1728×936; 749×1.5 and 618×1.5 = 927 fit, but 618×1.75 = 1081.5 does not, giving
    // 1.5.
    for (double factor = 1.25; factor <= kMaxFactor; factor += 0.25) {
        if (largestWindow.width() * factor <= width && largestWindow.height() * factor <= height)
            best = factor;
    }
    return best;
}

} // namespace shell
