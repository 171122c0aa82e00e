// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// cifrograi --pdf, run as a teacher runs it, with no display at all, and the file it writes read
// back with poppler's tools: the text of every card, question and answer and of the key, the
// trainer's examples, the fonts, the page size and the margins; and every bad command line,
// which must leave no file behind.

#include "cards/taskcard.h"
#include "testmode/testbank.h"
#include "testmode/testfile.h"
#include "trainer/questiongenerator.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The path is joined to CIFROGRAI_SOURCE_DIR when the file compiles. The same GIFT file is passed
// to the program as a "test:" sheet and is also parsed here with readTestFile, so the expected
// text comes from that one file.
const QString kExampleGift = QStringLiteral(CIFROGRAI_SOURCE_DIR "/packaging/examples/Умножение.gift");

// Holds the result of one program run. The status stays -1 when the process times out or does not
// exit normally. A comparison against 0, 1 or 2 then fails instead of reading an exit code that
// has no meaning.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// The program with no display to open, whatever platform the user asks for.
Run program(const QStringList &arguments)
{
    // The test starts from the whole system environment so that PATH and the rest stay, and
    // removes only the two display variables. With xcb forced and no DISPLAY, a run that opened a
    // GUI connection could not reach a display. A passing run therefore shows that the --pdf path
    // needs none.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CIFROGRAI_PROGRAM), arguments);
    Run run;
    // The test waits up to 60 seconds. After a timeout or a crash, the run comes back with status
    // -1 and empty out and err, and neither stream is read.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    // Both streams are read only after the process has ended. They are decoded as UTF-8 because
    // the program's messages are Russian.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    // Qt's own note about a missing runtime folder is not the program's output.
    run.err.remove(QRegularExpression(QStringLiteral("QStandardPaths: [^\n]*\n")));
    return run;
}

// Runs one of poppler's tools from a path fixed at build time. A failed or timed-out tool stops
// the whole test run through qFatal, not only the current check, since no later check can work
// without the tool's output.
QString tool(const char *path, const QStringList &arguments)
{
    QProcess process;
    process.start(QString::fromLocal8Bit(path), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("%s failed: %s", path, process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text in the order it is drawn, blanks and line breaks made single spaces.
QString textOf(const QString &pdf)
{
    // "-raw" keeps the order of the content stream rather than the page layout, and "-" sends the
    // text to stdout. simplified() collapses blanks and line breaks, so the line wrapping of the
    // PDF cannot change the comparisons.
    return tool(PDFTOTEXT, {QStringLiteral("-raw"), pdf, QStringLiteral("-")}).simplified();
}

// Finds each piece after the one before; names the first one missing.
QString missingInOrder(const QString &text, const QStringList &pieces)
{
    // The search start advances past each match, so the pieces must appear in the given order and
    // without overlapping. For example, with the text "a b c" and the pieces {"b", "a"}, "b" is
    // found at 2 and the start moves to 3. "a" is not found after that, so "a" is returned. An
    // empty result means every piece was found.
    qsizetype at = 0;
    for (const QString &piece : pieces) {
        const qsizetype found = text.indexOf(piece.simplified(), at);
        if (found < 0)
            return piece;
        at = found + piece.simplified().size();
    }
    return {};
}

QStringList filesIn(const QTemporaryDir &dir)
{
    // The listing includes hidden entries and subfolders as well as files. Anything the program
    // leaves behind shows up in the comparisons, even a file whose name starts with a dot or a
    // folder.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
}

QString root(const QString &answerLine)
{
    // The key prints a card's answer with spaces around "=". The stored answer is spaced the same
    // way before the search, so "a=b" becomes "a = b".
    return QString(answerLine).replace(u'=', QStringLiteral(" = "));
}

} // namespace

// Each slot starts the program as a separate process that writes into a temporary folder of its
// own. Every result is checked only through poppler's tools and through what is left in that
// folder.
class TestPdf : public QObject
{
    Q_OBJECT

private slots:
    // All 100 cards: both equations of each in order, and the key's roots and answers.
    void allCards()
    {
        // QTemporaryDir removes the folder and everything in it when the slot ends, so no run can
        // see another run's files.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("карточки.pdf"));
        const Run run = program({QStringLiteral("--pdf"), pdf, QStringLiteral("cards:1-100")});
        QCOMPARE(run.status, 0);
        // A successful run prints nothing on either stream.
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, QString());
        QStringList sheet;
        QStringList key{QStringLiteral("Ответы")};
        // For each card, the sheet gets the name line, the card heading and both equations. The
        // key lines are collected separately and appended after all the sheets, because
        // missingInOrder needs the whole key to come after the last card.
        for (int n = cards::firstCard; n <= cards::lastCard; ++n) {
            const cards::TaskCard &card = cards::cardBank(n);
            sheet << QStringLiteral("Фамилия, имя") << QStringLiteral("Карточка %1").arg(n) << card.equation1
                  << card.equation2;
            // Each key line reads "Карточка n: root; root; задача: answer", with both roots spaced
            // by root().
            key << QStringLiteral("Карточка %1: %2; %3; задача: %4")
                       .arg(n)
                       .arg(root(card.answer1), root(card.answer2), card.problemAnswer);
        }
        const QString text = textOf(pdf);
        QCOMPARE(missingInOrder(text, sheet + key), QString());
        QVERIFY(!text.contains(QStringLiteral("(420-380)·50=2000"))); // no solutions on the pupil's sheet
        // The equation with x must be present. Without this check, the absence check above could
        // pass only because the "·" sign or the whole expression was lost in text extraction.
        QVERIFY(text.contains(QStringLiteral("(x-380)·50=2000")));
        // Only the PDF remains in the folder, so no temporary file is left behind.
        QCOMPARE(filesIn(dir), QStringList{QStringLiteral("карточки.pdf")});
    }

    // Every question and answer of all ten variants in the bank's order, and the right ones in
    // the key; then a teacher's GIFT file the same.
    void tests()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("тесты.pdf"));
        // All ten variants and the GIFT file go on one command line. The document must hold them
        // in the order of the arguments, with a single key after all of them.
        QStringList arguments{QStringLiteral("--pdf"), pdf};
        QStringList sheets;
        QStringList key{QStringLiteral("Ответы")};
        for (int variant = 1; variant <= testmode::variantCount; ++variant) {
            arguments << QStringLiteral("test:%1").arg(variant);
            sheets << QStringLiteral("Вариант %1").arg(variant);
            key << QStringLiteral("Вариант %1").arg(variant);
            int number = 0;
            for (const testmode::TestQuestion &q : testmode::variantQuestions(variant)) {
                // Question numbers restart at 1 for each variant. Answers are taken with answer(a)
                // for a from 1 up to answerCount, so they are numbered from 1, and rightAnswer is
                // numbered the same way.
                sheets << QStringLiteral("%1. %2").arg(++number).arg(q.questionText);
                for (int a = 1; a <= q.answerCount; ++a)
                    sheets << q.answer(a).toString();
                key << QStringLiteral("%1. %2").arg(number).arg(q.answer(q.rightAnswer));
            }
        }
        // "test:" followed by a path names a teacher's file, where "test:N" names a variant from
        // the bank.
        arguments << QStringLiteral("test:") + kExampleGift;
        QFile file(kExampleGift);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The expected text comes from the same reader the program uses. This check therefore
        // covers what the PDF shows, not how the file is parsed.
        const testmode::TestFileContents gift = testmode::readTestFile(file.readAll(), testmode::TestFileFormat::Gift);
        QVERIFY(gift.ok());
        // The heading expected for the file on both the sheet and the key is the file's base name.
        sheets << QStringLiteral("Умножение");
        key << QStringLiteral("Умножение");
        for (size_t i = 0; i < gift.questions.size(); ++i) {
            const testmode::FileQuestion &q = gift.questions[i];
            sheets << QStringLiteral("%1. %2").arg(i + 1).arg(q.text) << q.answers;
            // Here rightAnswer counts from 1 while answers is a list indexed from 0, hence the -1.
            key << QStringLiteral("%1. %2").arg(i + 1).arg(q.answers[q.rightAnswer - 1]);
        }

        const Run run = program(arguments);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        QCOMPARE(missingInOrder(textOf(pdf), sheets + key), QString());
    }

    // Trainer examples: each obeys the operations and the size, the key gives each with its
    // right result in the same order; a seed gives the same sheet, no seed a new one.
    void trainerExamples()
    {
        QTemporaryDir dir;
        const auto make = [&](const QString &name, const QStringList &more) {
            const QString pdf = dir.filePath(name);
            const Run run = program(QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("trainer:+-*/:3:200")} + more);
            if (run.status != 0)
                qWarning("%s", qPrintable(run.err));
            return run.status == 0 ? textOf(pdf) : QString();
        };
        const QString text = make(QStringLiteral("a.pdf"), {QStringLiteral("--seed"), QStringLiteral("42")});
        QVERIFY(!text.isEmpty());
        // On the sheet the pattern matches "a op b = ____", and in the key it matches "a op b =
        // result". The PDF prints "·" and ":" for the "*" and "/" given on the command line.
        static const QRegularExpression example(QStringLiteral("(\\d+) ([-+\u00B7:]) (\\d+) = (____|\\d+)"));
        QStringList shown, key;
        for (auto it = example.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const long long left = m.captured(1).toLongLong();
            const long long right = m.captured(3).toLongLong();
            const QChar sign = m.captured(2).front();
            // A blank result marks an example from the sheet. Before the check against the
            // generator, it is turned back into the generator's two numbers. Subtraction and
            // division are read as inverses: "150 - 30" gives a = 120 and b = 30, and "84 : 7"
            // gives a = 12 and b = 7. Addition and multiplication keep the printed left number.
            if (m.captured(4) == QStringLiteral("____")) {
                shown << m.captured(0);
                trainer::Operation operation = trainer::Operation::Addition;
                long long a = left;
                if (sign == u'-') {
                    operation = trainer::Operation::Subtraction;
                    a = left - right;
                } else if (sign == u'\u00B7') {
                    operation = trainer::Operation::Multiplication;
                } else if (sign == u':') {
                    operation = trainer::Operation::Division;
                    // Division must be exact and by a nonzero number, which is checked before the
                    // integer division below.
                    QVERIFY2(right != 0 && left % right == 0, qPrintable(m.captured(0)));
                    a = left / right;
                }
                QVERIFY2(trainer::QuestionGenerator::acceptable(operation, trainer::NumberSize::ThreeDigit, a, right),
                         qPrintable(m.captured(0)));
            } else {
                const long long result = m.captured(4).toLongLong();
                // For a key line, the result is computed again from the printed numbers. Division
                // uses integer "/".
                const long long expected = sign == u'+' ? left + right
                    : sign == u'-'                      ? left - right
                    : sign == u'\u00B7'                 ? left * right
                                                        : left / right;
                QCOMPARE(result, expected);
                // The trailing number is replaced by the blank, so "12 + 30 = 42" becomes "12 + 30
                // = ____". The key line then equals its sheet line, and the comparison below
                // checks both content and order.
                key << QString(m.captured(0)).replace(QRegularExpression(QStringLiteral("\\d+$")), QStringLiteral("____"));
            }
        }
        // The count of 200 is the one given in the sheet argument.
        QCOMPARE(shown.size(), 200);
        QCOMPARE(key, shown); // the key in the sheet's order
        // The key heading comes after the sheet's last example.
        QVERIFY(text.indexOf(QStringLiteral("Ответы")) > text.indexOf(shown.constLast()));

        // The same seed with a different file name must give exactly the same text.
        QCOMPARE(make(QStringLiteral("b.pdf"), {QStringLiteral("--seed"), QStringLiteral("42")}), text);
        const QString first = make(QStringLiteral("c.pdf"), {});
        const QString second = make(QStringLiteral("d.pdf"), {});
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        // Without a seed, two runs give different sheets, and neither matches the sheet made with
        // seed 42.
        QVERIFY(first != second);
        QVERIFY(first != text);
        // Without the key the examples stand alone.
        const QString plain = make(QStringLiteral("e.pdf"), {QStringLiteral("--no-answers"), QStringLiteral("--seed=42")});
        QVERIFY(!plain.contains(QStringLiteral("Ответы")));
        QVERIFY(plain.contains(shown.constFirst()));
    }

    // Real text in embedded fonts, A4 pages, margins of at least 15 mm, the title and creator.
    void fileProperties()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("всё.pdf"));
        const Run run = program({QStringLiteral("--pdf"), pdf, QStringLiteral("cards:1-3"), QStringLiteral("test:5"),
                                 QStringLiteral("trainer:+:2:60"), QStringLiteral("test:") + kExampleGift});
        QCOMPARE(run.status, 0);

        // mid(2) skips the two header lines of pdffonts, the column titles and the dashes.
        const QStringList fonts = tool(PDFFONTS, {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString &font : fonts) {
            // name type encoding emb sub uni object: «emb» is the fourth field from the right.
            const QStringList fields = font.simplified().split(u' ');
            // The type column can hold several words, for example "CID TrueType". The field is
            // therefore counted from the right end of the line and not from the font name.
            QVERIFY2(fields.size() >= 7 && fields[fields.size() - 5] == QStringLiteral("yes"), qPrintable(font));
        }

        // "-f 1 -l 1000" makes pdfinfo print a size line for each page up to 1000, so the count of
        // those lines checks every page.
        const QString info = tool(PDFINFO, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                            QStringLiteral("1000"), pdf});
        QVERIFY(info.contains(QStringLiteral("Creator:         Цифрограй 3.0\n")));
        QVERIFY(info.contains(QStringLiteral("Title:           Цифрограй: карточки 1\u20133; тест «Вариант 5»; "
                                             "60 примеров; тест «Умножение»; ответы\n")));
        const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages: +(\\d+)")).match(info);
        QVERIFY(pages.hasMatch());
        QCOMPARE(pages.captured(1).toInt(), 2 + 1 + 1 + 1 + 1); // cards, test, examples, file, key
        // A4 is accepted in either form pdfinfo may print, fractional (595.x by 841.x) or rounded
        // (595 by 842). The number of matching lines must equal the page count.
        QCOMPARE(info.count(QRegularExpression(QStringLiteral("Page +\\d+ size: +595\\.\\d* x 841\\.\\d* pts \\(A4\\)|"
                                                              "Page +\\d+ size: +595 x 842 pts \\(A4\\)"))),
                 pages.captured(1).toInt());

        // Every word within the margins of 15 mm (42.5 pt).
        const QString boxes = tool(PDFTOTEXT, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        // In the -bbox output, coordinates are in points with the origin at the top left of the
        // page, so all four bounds compare directly with the margins.
        static const QRegularExpression word(
            QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)<"));
        int words = 0;
        for (auto it = word.globalMatch(boxes); it.hasNext(); ++words) {
            const QRegularExpressionMatch m = it.next();
            // 15 mm is 15 / 25.4 × 72 ≈ 42.52 pt. Subtracting 0.5 pt of tolerance gives about
            // 42.02. The right and bottom limits are taken from a page of 595.3 by 841.9 pt.
            const double margin = 15 / 25.4 * 72 - 0.5;
            QVERIFY2(m.captured(1).toDouble() >= margin && m.captured(2).toDouble() >= margin
                         && m.captured(3).toDouble() <= 595.3 - margin && m.captured(4).toDouble() <= 841.9 - margin,
                     qPrintable(m.captured(0)));
        }
        // The test requires more than 500 words, so an empty or nearly empty extraction cannot
        // pass the margin loop with nothing checked.
        QVERIFY(words > 500);
    }

    // A bad sheet names itself in one Russian line; a broken teacher's file lists its lines;
    // both end with status 2 and write nothing, not even over an old file.
    void badInput_data()
    {
        // Each row gives the arguments that follow the output path and a string that stderr must
        // contain. In the rows from the loop, that string is the argument itself in «».
        QTest::addColumn<QStringList>("sheets");
        QTest::addColumn<QString>("named");
        for (const char *bad : {"cards:0", "cards:5-2", "test:11", "trainer:%:2:10", "trainer:+:4:10",
                                "trainer:+:2:0", "карточки"})
            QTest::newRow(bad) << QStringList{QString::fromUtf8(bad)} << QStringLiteral("«%1»").arg(QString::fromUtf8(bad));
        QTest::newRow("missing file") << QStringList{QStringLiteral("test:нет-такого-файла.gift")}
                                      << QStringLiteral("«нет-такого-файла.gift»");
        QTest::newRow("a bad sheet after good ones")
            << QStringList{QStringLiteral("cards:1"), QStringLiteral("test:2"), QStringLiteral("cards:1-101")}
            << QStringLiteral("«cards:1-101»");
        // With no sheet at all, the message must name the --pdf option, without quotes.
        QTest::newRow("no sheet") << QStringList{} << QStringLiteral("--pdf");
        QTest::newRow("bad seed") << QStringList{QStringLiteral("cards:1"), QStringLiteral("--seed"), QStringLiteral("-1")}
                                  << QStringLiteral("«-1»");
    }
    void badInput()
    {
        QFETCH(QStringList, sheets);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("лист.pdf"));
        const Run run = program(QStringList{QStringLiteral("--pdf"), pdf} + sheets);
        // Bad input ends with status 2, which the unwritable test keeps apart from status 1.
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        // Exactly one newline in stderr means one line.
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY2(run.err.startsWith(QStringLiteral("cifrograi: ")) && run.err.contains(named), qPrintable(run.err));
        // A run of four lowercase Cyrillic letters is taken as the sign that the message text is
        // Russian.
        QVERIFY(run.err.contains(QRegularExpression(QStringLiteral("[а-я]{4}"))));
        // The output file is not created at all, not even empty.
        QCOMPARE(filesIn(dir), QStringList());
    }

    // The file holds three GIFT questions, and the reader reports exactly two errors for it, as
    // checked below. "cards:1" comes before the broken file, so a valid sheet earlier on the
    // command line still leads to no output.
    void brokenTeachersFile()
    {
        QTemporaryDir dir;
        const QString broken = dir.filePath(QStringLiteral("Сломанный.gift"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = "::1:: Сколько будет 2·2? {=4 ~5}\n\n::2:: Сколько будет 3·3? {~9 ~8}\n\n::3:: {=1 ~2}\n";
        file.write(bytes);
        file.close();
        const QString pdf = dir.filePath(QStringLiteral("лист.pdf"));
        // An old output file with known content is put in place first. A failed run must leave it
        // byte for byte as it was.
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("старый лист");
        old.close();

        const Run run = program({QStringLiteral("--pdf"), pdf, QStringLiteral("cards:1"), QStringLiteral("test:") + broken});
        QCOMPARE(run.status, 2);
        // The expected error lines come from the same reader the program uses.
        const QList<testmode::TestFileError> errors = testmode::readTestFile(bytes, testmode::TestFileFormat::Gift).errors;
        QCOMPARE(errors.size(), 2);
        QStringList lines = run.err.split(u'\n', Qt::SkipEmptyParts);
        // The first line names the broken file. Each following line is one error, equal to its
        // toString() and starting with "строка ".
        QCOMPARE(lines.size(), 1 + errors.size());
        QVERIFY2(lines[0].contains(broken), qPrintable(lines[0]));
        for (qsizetype i = 0; i < errors.size(); ++i) {
            QCOMPARE(lines[i + 1], errors[i].toString());
            QVERIFY(lines[i + 1].startsWith(QStringLiteral("строка ")));
        }
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("старый лист"));
        // Only the GIFT file and the old PDF remain.
        QCOMPARE(filesIn(dir).size(), 2);
    }

    // A file that cannot be written: one Russian line, status 1, nothing left behind.
    void unwritable_data()
    {
        // The rows are a path inside a folder that does not exist, and a path that names an
        // existing folder, which unwritable() creates.
        QTest::addColumn<QString>("target");
        QTest::newRow("no such folder") << QStringLiteral("нет папки/лист.pdf");
        QTest::newRow("a folder") << QStringLiteral("папка");
    }
    void unwritable()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        // The folder is made for every row. The check below then also shows that "нет папки" is
        // not created and that nothing is written into "папка".
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("папка")));
        const Run run = program({QStringLiteral("--pdf"), dir.filePath(target), QStringLiteral("cards:1-2")});
        // Failing to write ends with status 1, where bad arguments end with status 2.
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY2(run.err.startsWith(QStringLiteral("cifrograi: ")) && run.err.contains(dir.filePath(target)),
                 qPrintable(run.err));
        QCOMPARE(filesIn(dir), QStringList{QStringLiteral("папка")});
        // When the target is the folder itself, the folder stays empty.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("папка"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }
};

// The test needs no GUI itself. Only the program it starts is run with a platform set.
QTEST_GUILESS_MAIN(TestPdf)
#include "tst_pdf.moc"
