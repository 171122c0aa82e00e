// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line: what each argument list reads as, the factor of --scale auto for a given
// screen, the help text, and the program itself started with no display at all, which it only
// survives if it ends before it would make an application object.

#include "shell/commandline.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using shell::CommandLine;
using shell::CommandLineError;

// Both enums must be registered as metatypes, or QTest::addColumn and QTEST cannot hold them as
// data columns.
Q_DECLARE_METATYPE(CommandLine::Request)
Q_DECLARE_METATYPE(CommandLine::Scale)

namespace {

// Turns a space-separated line into an argv-like list headed by the program name. The empty case
// is checked first because splitting an empty QString yields one empty string, which would reach
// the parser as a stray empty argument. No argument may contain a space, so paths with spaces are
// built as lists by hand further down.
QStringList words(const QString &line)
{
    QStringList arguments{QStringLiteral("cifrograi")};
    if (!line.isEmpty())
        arguments << line.split(QLatin1Char(' '));
    return arguments;
}

// Whether the text has a Latin letter outside the option names, "auto", the program's name and
// the user's own words in «»: the toolkit's own English ("Usage", "Unknown option") must not show.
bool hasEnglish(QString text)
{
    // Sheets to print (cards:1-5), file names and the words PDF and A4 are the user's too.
    text.remove(QRegularExpression(QStringLiteral("«[^»]*»|--?[a-z][a-z-]*|\\bauto\\b|\\bcifrograi\\b|"
                                                  "\\b(cards|test|trainer):\\S*|\\S*\\.(pdf|gift|txt)\\b|\\bPDF\\b|\\bA4\\b")));
    // Any Latin letter left after the removals above counts as English. The text is taken by
    // value, so the caller's string is untouched.
    return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

} // namespace

// Each slot pair works the same way: a _data slot fills rows and its partner fetches them. Only
// autoScale and the display-less run touch anything beyond pure parsing.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives an argument line and the request, scale mode and factor it must parse into.
    // Rows that set no scale expect Unset with factor 1.0.
    void accepted_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<CommandLine::Request>("request");
        QTest::addColumn<CommandLine::Scale>("scale");
        QTest::addColumn<double>("factor");
        const auto run = CommandLine::Request::Run;
        QTest::newRow("nothing") << "" << run << CommandLine::Scale::Unset << 1.0;
        QTest::newRow("whole factor") << "--scale 2" << run << CommandLine::Scale::Fixed << 2.0;
        QTest::newRow("decimal point") << "--scale 1.5" << run << CommandLine::Scale::Fixed << 1.5;
        // A comma is accepted as the decimal separator, giving the same 1.5 as the row above.
        QTest::newRow("decimal comma") << "--scale 1,5" << run << CommandLine::Scale::Fixed << 1.5;
        QTest::newRow("with =") << "--scale=2.25" << run << CommandLine::Scale::Fixed << 2.25;
        // The range is inclusive at both ends: 1 and 4 are accepted, while 0.5 and 4.01 are
        // rejected in rejected_data.
        QTest::newRow("lowest") << "--scale 1" << run << CommandLine::Scale::Fixed << 1.0;
        QTest::newRow("highest") << "--scale 4,00" << run << CommandLine::Scale::Fixed << 4.0;
        // Parsing auto leaves factor at 1.0; the screen-dependent value is checked through
        // autoScaleFactor below.
        QTest::newRow("auto") << "--scale auto" << run << CommandLine::Scale::Auto << 1.0;
        // A single dash is accepted for the long option too.
        QTest::newRow("one dash") << "-scale 3" << run << CommandLine::Scale::Fixed << 3.0;
        QTest::newRow("help") << "--help" << CommandLine::Request::Help << CommandLine::Scale::Unset << 1.0;
        QTest::newRow("-h") << "-h" << CommandLine::Request::Help << CommandLine::Scale::Unset << 1.0;
        QTest::newRow("version") << "--version" << CommandLine::Request::Version << CommandLine::Scale::Unset << 1.0;
        QTest::newRow("-v") << "-v" << CommandLine::Request::Version << CommandLine::Scale::Unset << 1.0;
        // Whoever asks for help gets it, even beside a bad value.
        QTest::newRow("help beside a bad value")
            << "--scale 7 --help" << CommandLine::Request::Help << CommandLine::Scale::Unset << 1.0;
    }

    void accepted()
    {
        QFETCH(QString, arguments);
        const auto parsed = shell::parseCommandLine(words(arguments));
        // The error alternative is fetched first so a failed row reports the parser's own message
        // instead of a bare variant mismatch.
        const auto *bad = std::get_if<CommandLineError>(&parsed);
        QVERIFY2(!bad, bad ? qPrintable(bad->message) : "");
        const CommandLine &options = std::get<CommandLine>(parsed);
        QTEST(options.request, "request");
        QTEST(options.scale, "scale");
        QTEST(options.factor, "factor");
        // No row here uses --tests, so the folder list must stay empty.
        QVERIFY(options.testFolders.isEmpty());
    }

    // Each bad command line gets one Russian line that names what is wrong.
    void rejected_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("too small") << "--scale 0.5" << "«0.5»";
        QTest::newRow("too large") << "--scale 7" << "«7»";
        QTest::newRow("just above 4") << "--scale 4.01" << "«4.01»";
        QTest::newRow("a word") << "--scale abc" << "«abc»";
        // 2e0 is numerically 2 yet rejected, so only plain digits with one separator count as a
        // number.
        QTest::newRow("exponent") << "--scale 2e0" << "«2e0»";
        QTest::newRow("negative") << "--scale=-2" << "«-2»";
        QTest::newRow("two separators") << "--scale 1.5.0" << "«1.5.0»";
        // An empty value is still quoted, as «», so the user sees that nothing was given.
        QTest::newRow("empty") << "--scale=" << "«»";
        // With no value to quote, the message names the option itself; the same holds for a
        // repeated option below.
        QTest::newRow("no value") << "--scale" << "«--scale»";
        QTest::newRow("twice") << "--scale 2 --scale 3" << "«--scale»";
        QTest::newRow("unknown option") << "--fullscreen" << "«--fullscreen»";
        QTest::newRow("unknown after a good one") << "--scale 2 -platform xcb" << "«-platform»";
        QTest::newRow("unknown short option") << "-x" << "«-x»";
        // A switch given a value is named whole, including the =2.
        QTest::newRow("value after a switch") << "--version=2" << "«--version=2»";
        QTest::newRow("stray argument") << "2" << "«2»";
        QTest::newRow("missing test folder") << "--tests /nonexistent/тесты" << "«/nonexistent/тесты»";
        QTest::newRow("no test folder given") << "--scale 2 --tests" << "«--tests»";
        QTest::newRow("pdf without a sheet") << "--pdf лист.pdf" << "«--pdf лист.pdf»";
        QTest::newRow("pdf without a file") << "--pdf" << "«--pdf»";
        // The space makes --pdf= an empty file name rather than taking cards:1 as the file.
        QTest::newRow("pdf with an empty name") << "--pdf= cards:1" << "«--pdf»";
        QTest::newRow("pdf twice") << "--pdf a.pdf --pdf b.pdf cards:1" << "«--pdf»";
        QTest::newRow("a bad sheet") << "--pdf a.pdf cards:1 cards:0" << "«cards:0»";
        QTest::newRow("a word for a sheet") << "--pdf a.pdf карточки" << "«карточки»";
        QTest::newRow("a bad seed") << "--pdf a.pdf cards:1 --seed семь" << "«семь»";
        // This is 2^64, one past the largest std::uint64_t; pdfRequest accepts 2^64 - 1.
        QTest::newRow("a seed too large") << "--pdf a.pdf cards:1 --seed 18446744073709551616"
                                          << "«18446744073709551616»";
        // --seed and --no-answers are only valid together with --pdf.
        QTest::newRow("seed without pdf") << "--seed 5" << "«--seed»";
        QTest::newRow("no key without pdf") << "--no-answers" << "«--no-answers»";
        QTest::newRow("a value for no key") << "--pdf a.pdf cards:1 --no-answers=1" << "«--no-answers=1»";
    }

    // --pdf FILE SHEET... reads every sheet in order, with or without the key and a seed.
    void pdfRequest()
    {
        // --seed and --no-answers sit between sheets, so they must not end the sheet list or be
        // read as sheets.
        const auto parsed = shell::parseCommandLine(
            words(QStringLiteral("--pdf лист.pdf cards:1-3 --seed 18446744073709551615 test:2 --no-answers trainer:+:2:5")));
        const auto *bad = std::get_if<CommandLineError>(&parsed);
        QVERIFY2(!bad, bad ? qPrintable(bad->message) : "");
        const CommandLine &options = std::get<CommandLine>(parsed);
        QCOMPARE(options.request, CommandLine::Request::Pdf);
        QCOMPARE(options.pdfFile, QStringLiteral("лист.pdf"));
        // cards:1-3 expands to the listed numbers 1, 2 and 3. The trailing false is the answers
        // flag cleared by --no-answers.
        const paper::Request expected{{paper::CardsSheet{{1, 2, 3}}, paper::TestSheet{2, {}},
                                       paper::TrainerSheet{{true, false, false, false}, trainer::NumberSize::TwoDigit, 5}},
                                      false};
        QVERIFY(options.worksheets == expected);
        QCOMPARE(options.seed, std::optional<std::uint64_t>(18446744073709551615ull));

        // The --pdf=FILE form without --no-answers or --seed keeps answers on and leaves the seed
        // empty.
        const auto plain = shell::parseCommandLine(words(QStringLiteral("--pdf=лист.pdf test:1")));
        QVERIFY(std::holds_alternative<CommandLine>(plain));
        QVERIFY(std::get<CommandLine>(plain).worksheets.answers);
        QVERIFY(!std::get<CommandLine>(plain).seed);
    }

    void rejected()
    {
        QFETCH(QString, arguments);
        QFETCH(QString, named);
        const auto parsed = shell::parseCommandLine(words(arguments));
        const auto *bad = std::get_if<CommandLineError>(&parsed);
        // On failure the offending argument line is printed, since there is no message to show.
        QVERIFY2(bad, qPrintable(arguments));
        QVERIFY2(bad->message.contains(named), qPrintable(bad->message));
        // The error must fit on one line; withoutDisplay also expects exactly one newline on
        // stderr.
        QVERIFY(!bad->message.contains(QLatin1Char('\n')));
        QVERIFY2(!hasEnglish(bad->message), qPrintable(bad->message));
    }

    void testFolders()
    {
        // The temporary directory and everything made in it are removed when dir goes out of
        // scope.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The space and Cyrillic letters check that paths pass through unchanged. The argument
        // list is built by hand because words() would split this name.
        const QString first = dir.filePath(QStringLiteral("класс 3А"));
        const QString second = dir.filePath(QStringLiteral("3Б"));
        QVERIFY(QDir().mkdir(first));
        QVERIFY(QDir().mkdir(second));
        const auto parsed =
            shell::parseCommandLine({QStringLiteral("cifrograi"), QStringLiteral("--tests"), first,
                                     QStringLiteral("--scale"), QStringLiteral("2"), QStringLiteral("--tests=") + second});
        QVERIFY(std::holds_alternative<CommandLine>(parsed));
        // Both the --tests X and --tests=X forms collect, in command-line order, with other
        // options between them.
        QCOMPARE(std::get<CommandLine>(parsed).testFolders, QStringList({first, second}));

        // A file where a folder is wanted names the file; a good folder before it changes nothing.
        const QString file = dir.filePath(QStringLiteral("тест1.txt"));
        QFile touch(file);
        QVERIFY(touch.open(QIODevice::WriteOnly));
        touch.close();
        // The first --tests is a real folder, so the error can only come from the file given
        // second.
        const auto notFolder = shell::parseCommandLine(
            {QStringLiteral("cifrograi"), QStringLiteral("--tests"), first, QStringLiteral("--tests"), file});
        QVERIFY(std::holds_alternative<CommandLineError>(notFolder));
        QVERIFY(std::get<CommandLineError>(notFolder).message.contains(QStringLiteral("«%1»").arg(file)));
    }

    void autoScale_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("factor");
        // The expected factors are all multiples of 0.25, and each row pins the largest one the
        // screen allows.
        QTest::newRow("1024 x 768") << QSize(1024, 768) << 1.0;
        QTest::newRow("1280 x 1024") << QSize(1280, 1024) << 1.25;
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 1.5;
        QTest::newRow("3840 x 2160") << QSize(3840, 2160) << 3.0;
        // 1.75 fits the width but not the height: both must hold.
        QTest::newRow("tall, narrow") << QSize(1459, 2000) << 1.75; // 90 %: 1313 wide, 1800 high
        // Height at 90 % is 1374 × 0.9 = 1236.6 here but 1373 × 0.9 = 1235.7 in the next row. That
        // one pixel decides between 2 and 1.75.
        QTest::newRow("just enough for 2") << QSize(1665, 1374) << 2.0; // 1498 x 1236 at 2
        QTest::newRow("a pixel short of 2") << QSize(1665, 1373) << 1.75;
        // Even 7680 × 4320 is capped at the upper bound of 4.
        QTest::newRow("never above 4") << QSize(7680, 4320) << 4.0;
        QTest::newRow("smaller than the window") << QSize(640, 480) << 1.0;
        // An empty QSize, as when no screen is known, falls back to 1.0.
        QTest::newRow("no screen") << QSize() << 1.0;
    }

    void autoScale()
    {
        QFETCH(QSize, screen);
        QTEST(shell::autoScaleFactor(screen), "factor");
    }

    void commandLineHelp()
    {
        const QString help = shell::commandLineHelp();
        // Every option and every sheet prefix accepted by the parser must appear in the help.
        for (const char *option : {"--scale", "--tests", "--pdf", "--no-answers", "--seed", "cards:", "test:", "trainer:",
                                   "--help", "--version"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
        QVERIFY2(!hasEnglish(help), qPrintable(help));
        // Each help line must fit an 80-column terminal.
        for (const QString &line : help.split(QLatin1Char('\n')))
            QVERIFY2(line.size() <= 80, qPrintable(line));
    }

    // The program itself, with no display to open: it must end by itself with the right status
    // and output, before anything would need a display.
    void withoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0 << QStringLiteral("Цифрограй 3.0\n");
        // --help must print exactly the text commandLineHelp() returns, to stdout.
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << shell::commandLineHelp();
        // Every bad line must end with status 2 and nothing on stdout; none of these values
        // contains a space, so splitting on spaces is enough.
        for (const char *bad : {"--scale 0.5", "--scale 7", "--scale abc", "--unknown", "--tests /nonexistent"})
            QTest::newRow(bad) << QString::fromLatin1(bad).split(QLatin1Char(' ')) << 2 << QString();
    }

    void withoutDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, output);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The display variables are removed so no display can be reached. QT_SCALE_FACTOR is
        // removed so the caller's environment cannot change the run.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR"})
            environment.remove(QString::fromLatin1(name));
        // Forcing xcb with no DISPLAY makes creating an application object fail. A run that gets
        // that far cannot end normally with the expected status.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(CIFROGRAI_PROGRAM), arguments);
        // Twenty seconds are allowed; a hang fails here instead of blocking the suite.
        QVERIFY(program.waitForFinished(20000));
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        // NormalExit rules out a crash or abort, either of which could still leave some exit code.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        QCOMPARE(out, output);
        // Success must be silent on stderr. Failure must give one line, prefixed with the program
        // name, with no English text.
        if (status == 0) {
            QCOMPARE(err, QString());
        } else {
            QCOMPARE(err.count(QLatin1Char('\n')), 1);
            QVERIFY2(err.startsWith(QStringLiteral("cifrograi: ")) && !hasEnglish(err), qPrintable(err));
        }
    }
};

// The test process itself makes no GUI application; autoScaleFactor takes a plain QSize and needs
// no screen.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
