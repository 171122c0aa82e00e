// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QTest>

#include "testmode/testfile.h"

using testmode::readTestFile;
using testmode::TestFileContents;
using testmode::TestFileFormat;

namespace {

// "line: question | *right | wrong" per question, or the errors as the box lists them.
QString describe(const TestFileContents &contents)
{
    // When there is any error, only the errors are listed, one per line, and no questions at all.
    // A file is therefore used whole or not at all in these expectations.
    QStringList out;
    if (!contents.ok()) {
        for (const testmode::TestFileError &error : contents.errors)
            out.append(error.toString());
        return out.join(u'\n');
    }
    // Each question becomes its starting line number, its text and its answers joined by " | ",
    // with the right answer marked by "*".
    for (const testmode::FileQuestion &q : contents.questions) {
        QString line = QString::number(q.line) + QStringLiteral(": ") + q.text;
        for (qsizetype i = 0; i < q.answers.size(); ++i)
            line += QStringLiteral(" | ") + (i + 1 == q.rightAnswer ? QStringLiteral("*") : QString()) + q.answers[i];
        out.append(line);
    }
    return out.join(u'\n');
}

QByteArray readFixture(const QString &path)
{
    // CIFROGRAI_SOURCE_DIR is joined to "/" as a single literal, so every path is relative to the
    // source tree.
    QFile file(QStringLiteral(CIFROGRAI_SOURCE_DIR "/") + path);
    // qFatal ends the whole test program instead of failing a single row.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return file.readAll();
}

// Shared by every row that refuses a true/false question.
const QString kTrueFalse = QStringLiteral("вопрос «верно/неверно» не поддерживается; нужен выбор одного ответа из двух или трёх");

} // namespace

class TestTestFile : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds a GIFT file as bytes and the text that describe must produce from it.
    void gift_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("result");
        // What is read.
        QTest::newRow("three answers") << QByteArray("Сколько будет 2·2? {=4 ~5 ~3}")
                                       << "1: Сколько будет 2·2? | *4 | 5 | 3";
        // Answers may stand on the next line, and the right answer need not come first.
        QTest::newRow("two answers, right last") << QByteArray("5·0 =\n{~5 =0}\n") << "1: 5·0 = | 5 | *0";
        QTest::newRow("title, comments, category, mark, feedback")
            << QByteArray("// умножение\n$CATEGORY: $course$/Умножение\n\n::Вопрос 1:: [plain] Сколько будет 2·3?\n"
                          "{\n  =6 # верно\n  ~5 # нет\n  ####общий отзыв\n}\n")
            << "4: Сколько будет 2·3? | *6 | 5";
        // Once the [moodle] mark is removed, the question's lines are joined with a single space.
        QTest::newRow("moodle mark, lines joined") << QByteArray("[moodle]Первая\nвторая {\n~а\n=б\n}")
                                                   << "1: Первая вторая | а | *б";
        // A block inside the text is replaced by "…" in the question.
        QTest::newRow("block in the middle") << QByteArray("Дважды два {=четыре ~пять} будет.")
                                             << "1: Дважды два … будет. | *четыре | пять";
        // A backslash makes = : { } # ~ ordinary characters in both the text and the answers, and
        // "\n" becomes a line break in the question.
        QTest::newRow("escapes") << QByteArray("2\\=2\\: \\{верно\\}\\#\\~?\\nда {=\\~а\\=б ~в\\#г \\: ~\\{д\\}}")
                                 << "1: 2=2: {верно}#~?\nда | *~а=б | в#г : | {д}";
        QTest::newRow("several, CRLF, comment inside")
            << QByteArray("Первый {=1 ~2}\r\n\r\n\r\n// второй\r\nВторой\r\n{~1 =2 ~3}\r\n")
            << "1: Первый | *1 | 2\n5: Второй | 1 | *2 | 3";
        // What is refused, with its line.
        QTest::newRow("true/false on line 7")
            << QByteArray("// тест\n::1:: Два {=2 ~3}\n\n::2:: Три {=3 ~2}\n\n// верно ли?\n5 больше 3 {T}\n")
            << QStringLiteral("строка 7: ") + kTrueFalse;
        // A true/false block is refused with or without feedback after "#".
        QTest::newRow("true/false with feedback") << QByteArray("Верно? {FALSE#нет}") << QStringLiteral("строка 1: ") + kTrueFalse;
        // Having only "=" answers makes it a short-answer question, which is refused.
        QTest::newRow("short answer") << QByteArray("2·2 {=4 =четыре}")
                                      << "строка 1: вопрос с кратким ответом (только ответы «=») не поддерживается; "
                                         "нужен один верный ответ «=» и один или два неверных «~»";
        // The line reported is that of the first "->" answer, not the question's.
        QTest::newRow("matching") << QByteArray("Пары {\n=2·2 -> 4\n=3·3 -> 9\n}")
                                  << "строка 2: вопрос на сопоставление («=… -> …») не поддерживается; нужен выбор одного "
                                     "ответа из двух или трёх";
        QTest::newRow("numeric") << QByteArray("2·2? {#4:0}")
                                 << "строка 1: числовой вопрос («{#…}») не поддерживается; нужен выбор одного ответа из "
                                    "двух или трёх";
        QTest::newRow("essay") << QByteArray("Напиши рассказ {}")
                               << "строка 1: вопрос-эссе (пустой блок { }) не поддерживается; нужен выбор одного ответа "
                                  "из двух или трёх";
        QTest::newRow("partial credit") << QByteArray("Вопрос {\n=а\n~%50%б\n}")
                                        << "строка 3: частичные баллы («~%…%») не поддерживаются; нужен один верный "
                                           "ответ «=» и неверные «~»";
        QTest::newRow("html") << QByteArray("[html]<b>Вопрос</b> {=а ~б}")
                              << "строка 1: формат [html] не поддерживается; текст пишется как есть или с пометкой [plain]";
        QTest::newRow("markdown in an answer")
            << QByteArray("Вопрос {\n=а\n~[markdown]*б*\n}")
            << "строка 3: формат [markdown] не поддерживается; текст пишется как есть или с пометкой [plain]";
        // Three wrong answers make four in all, one over the limit.
        QTest::newRow("four answers") << QByteArray("Вопрос {=а ~б ~в ~г}")
                                      << "строка 1: ответов 4; поддерживаются два или три (один «=» и один или два «~»)";
        QTest::newRow("no right answer") << QByteArray("Вопрос {~а ~б}")
                                         << "строка 1: нет верного ответа: он пишется со знаком «=»";
        // Each unescaped "=" starts another right answer, so "=2+2=4 ~2+2=5" holds three "="
        // marks: before "2+2", before "4" and before "5".
        QTest::newRow("unescaped = in an answer") << QByteArray("Что верно? {=2+2=4 ~2+2=5}")
                                                  << "строка 1: верных ответов «=» 3, а нужен один; знак «=» внутри "
                                                     "ответа пишется «\\=»";
        QTest::newRow("no answer block") << QByteArray("Просто текст\n")
                                         << "строка 1: у вопроса нет блока ответов { … }; знаки { } = ~ # : в тексте "
                                            "пишутся с «\\» перед ними";
        QTest::newRow("block not closed") << QByteArray("Вопрос\n{=а ~б\n")
                                          << "строка 2: блок ответов не закрыт знаком «}»";
        QTest::newRow("brace in the block") << QByteArray("Вопрос {=а\n~{б}")
                                            << "строка 2: «{» внутри блока ответов; в ответе он пишется «\\{»";
        // Reported at the line of the second block.
        QTest::newRow("two blocks") << QByteArray("Вопрос {=а ~б}\nи {=в ~г}")
                                    << "строка 2: второй блок ответов: в вопросе может быть только один";
        // A "~" followed only by feedback leaves an empty answer.
        QTest::newRow("empty answer") << QByteArray("Вопрос {=а ~ # отзыв}") << "строка 1: пустой ответ после «~»";
        QTest::newRow("repeated answer") << QByteArray("Вопрос {=а ~б ~а}") << "строка 1: ответ «а» повторяется";
        // The text found before the first "=" or "~" is quoted in the message.
        QTest::newRow("text in the block") << QByteArray("Вопрос {ответы: =а ~б}")
                                           << "строка 1: в блоке ответов перед первым ответом стоит «ответы:»; "
                                              "каждый ответ начинается с «=» (верный) или «~» (неверный)";
        QTest::newRow("no question text") << QByteArray("::Название:: {=а ~б}") << "строка 1: нет текста вопроса";
        // Without a second "::", the title never ends.
        QTest::newRow("title not closed") << QByteArray("::Название Вопрос {=а ~б}")
                                          << "строка 1: название вопроса «::…::» не закрыто вторым «::»";
        // Each bad question is named with its line. The good ones around them are not listed,
        // because describe shows only the errors once any exist.
        QTest::newRow("one bad among good: nothing is used, each bad one named")
            << QByteArray("Один {=1 ~2}\n\nДва {T}\n\nТри {=3 ~2}\n\nЧетыре {}\n")
            << QStringLiteral("строка 3: ") + kTrueFalse + QStringLiteral("\nстрока 7: вопрос-эссе (пустой блок { }) не "
                                                                          "поддерживается; нужен выбор одного ответа из "
                                                                          "двух или трёх");
        // Only comments and a category line make a file with no questions, not an empty file, and
        // the message carries no line.
        QTest::newRow("only comments") << QByteArray("// пусто\n$CATEGORY: x\n") << "в файле нет ни одного вопроса";
    }

    void gift()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, result);
        // describe turns the result into one string, so each row checks text, right answer, line
        // number and errors at once.
        QCOMPARE(describe(readTestFile(file, TestFileFormat::Gift)), result);
    }

    void aiken_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("result");
        // Options may be lettered "A)" or "A.", in Latin or Cyrillic, and the answer line may
        // start with ANSWER: or ОТВЕТ:.
        QTest::newRow("latin") << QByteArray("Сколько будет 3·3?\nA) 6\nB) 9\nC) 12\nANSWER: B\n")
                               << "1: Сколько будет 3·3? | 6 | *9 | 12";
        QTest::newRow("cyrillic, dots, ОТВЕТ") << QByteArray("Сколько будет 3·0?\nА. 0\nБ. 3\nОТВЕТ: А")
                                              << "1: Сколько будет 3·0? | *0 | 3";
        QTest::newRow("two lines of question, CRLF, two questions")
            << QByteArray("Периметр квадрата\r\nсо стороной 2 см:\r\nA) 8 см\r\nB) 4 см\r\nANSWER: A\r\n\r\n"
                          "Второй?\r\nA) да\r\nB) нет\r\nANSWER: B\r\n")
            << "1: Периметр квадрата со стороной 2 см: | *8 см | 4 см\n7: Второй? | да | *нет";
        // The answer letter is matched by its shape, not by its place in the alphabet: Latin B
        // picks the Cyrillic В option, the third one, not Б.
        QTest::newRow("latin answer letter to cyrillic options")
            << QByteArray("Вопрос\nА) 1\nБ) 2\nВ) 3\nANSWER: B") << "1: Вопрос | 1 | 2 | *3";
        // The same holds the other way: Cyrillic С picks the Latin C option.
        QTest::newRow("cyrillic answer letter to latin options")
            << QByteArray("Вопрос\nA) 1\nB) 2\nC) 3\nОТВЕТ: С") << "1: Вопрос | 1 | 2 | *3";
        QTest::newRow("next question straight after the answer")
            << QByteArray("Один\nA) 1\nB) 2\nANSWER: A\nДва\nA) 1\nB) 2\nANSWER: B")
            << "1: Один | *1 | 2\n5: Два | 1 | *2";
        // A capital letter and a dot at the very start are read as question text, since no
        // question is open yet.
        QTest::newRow("question starting with a capital and a dot") << QByteArray("Б. Житков писал:\nA) да\nB) нет\nANSWER: A")
                                                                   << "1: Б. Житков писал: | *да | нет";
        // The missing answer line is reported at the question's first line, and it is the only
        // error listed.
        QTest::newRow("no answer line") << QByteArray("Вопрос\nA) 1\nB) 2\n\nВопрос 2\nA) 1\nB) 2\nANSWER: A")
                                        << "строка 1: у вопроса нет строки «ANSWER: …» с буквой верного ответа";
        // Reported at the ANSWER line, listing the letters of the options that exist.
        QTest::newRow("answer letter not an option") << QByteArray("Вопрос\nA) 1\nB) 2\nANSWER: C")
                                                     << "строка 4: ответ «C» не совпадает ни с одним вариантом (A, B)";
        QTest::newRow("four options") << QByteArray("Вопрос\nA) 1\nB) 2\nC) 3\nD) 4\nANSWER: A")
                                      << "строка 5: вариантов ответа больше трёх; поддерживаются два или три";
        QTest::newRow("one option") << QByteArray("Вопрос\nA) 1\nANSWER: A")
                                    << "строка 3: вариант ответа только один; нужно два или три";
        QTest::newRow("line among the options") << QByteArray("Вопрос\nA) 1\nи ещё\nB) 2\nANSWER: A")
                                                << "строка 3: «и ещё» — не вариант ответа «A) …» и не строка «ANSWER: …»";
        // Options must run in order: after A the next letter must be B or its Cyrillic twin Б.
        QTest::newRow("option out of place") << QByteArray("Вопрос\nA) 1\nC) 3\nANSWER: A")
                                             << "строка 3: вариант «C» не на своём месте: здесь ожидается «B» или «Б»";
        QTest::newRow("answer without options") << QByteArray("Вопрос\nANSWER: A")
                                                << "строка 2: перед «ANSWER:» нет вариантов ответа «A) …»";
        QTest::newRow("two letters") << QByteArray("Вопрос\nA) 1\nB) 2\nANSWER: AB")
                                     << "строка 4: после «ANSWER:» нужна одна заглавная буква варианта, а стоит «AB»";
        // Reported on the empty option's own line, which is named by its letter.
        QTest::newRow("empty option") << QByteArray("Вопрос\nA) 1\nB)\nANSWER: A") << "строка 3: пустой вариант ответа «B»";
        QTest::newRow("repeated option") << QByteArray("Вопрос\nA) 1\nB) 1\nANSWER: A") << "строка 3: вариант «1» повторяется";
        QTest::newRow("options without a question") << QByteArray("A) 1\nB) 2\nANSWER: A")
                                                    << "строка 1: нет текста вопроса перед вариантом ответа";
        QTest::newRow("text only") << QByteArray("Просто текст")
                                   << "строка 1: у вопроса нет вариантов ответа «A) …» и строки «ANSWER: …»";
        QTest::newRow("errors of two questions, the rest of a bad one skipped")
            << QByteArray("Один\nA) 1\nлишнее\nещё лишнее\nANSWER: A\n\nДва\nA) 1\nB) 2\nANSWER: Я\n")
            << "строка 3: «лишнее» — не вариант ответа «A) …» и не строка «ANSWER: …»\n"
               "строка 10: ответ «Я» не совпадает ни с одним вариантом (A, B)";
    }

    void aiken()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, result);
        QCOMPARE(describe(readTestFile(file, TestFileFormat::Aiken)), result);
    }

    // Rules of the file as a whole, the same in both formats.
    void wholeFile_data()
    {
        // Each row gives the same case in both formats, with one expected result for both.
        QTest::addColumn<QByteArray>("gift");
        QTest::addColumn<QByteArray>("aiken");
        QTest::addColumn<QString>("result");
        QByteArray gift50, aiken50;
        for (int i = 1; i <= 50; ++i) {
            gift50 += "В" + QByteArray::number(i) + " {=1 ~2}\n\n";
            aiken50 += "В" + QByteArray::number(i) + "\nA) 1\nB) 2\nANSWER: A\n\n";
        }
        QTest::newRow("empty") << QByteArray() << QByteArray() << "файл пуст";
        // Lines holding only spaces, tabs and line ends count as an empty file in both formats.
        QTest::newRow("blank lines only") << QByteArray(" \n\t\r\n\n") << QByteArray("\xEF\xBB\xBF\n\n") << "файл пуст";
        QTest::newRow("51 questions") << gift50 + "Ещё {=1 ~2}" << aiken50 + "Ещё\nA) 1\nB) 2\nANSWER: A"
                                      << "вопросов 51; в одном тесте может быть не больше 50";
        // 1024·1024+1 = 1048577 bytes of spaces or line ends. The size message is expected instead
        // of "файл пуст", so size is judged before content.
        QTest::newRow("over 1 MiB") << QByteArray(1024 * 1024 + 1, ' ') << QByteArray(1024 * 1024 + 1, '\n')
                                    << "файл больше 1 МиБ; в тесте не больше 50 вопросов, столько места не нужно";
        // An empty result means the file must be read without error.
        QTest::newRow("50 questions") << gift50 << aiken50 << QString();
    }

    void wholeFile()
    {
        QFETCH(QByteArray, gift);
        QFETCH(QByteArray, aiken);
        QFETCH(QString, result);
        const TestFileContents fromGift = readTestFile(gift, TestFileFormat::Gift);
        const TestFileContents fromAiken = readTestFile(aiken, TestFileFormat::Aiken);
        if (result.isEmpty()) {
            // Fifty questions are accepted, so the limit is inclusive.
            QCOMPARE(fromGift.questions.size(), size_t(50));
            QCOMPARE(fromAiken.questions.size(), size_t(50));
            QCOMPARE(fromAiken.questions.back().line, 49 * 5 + 1);
        } else {
            QCOMPARE(describe(fromGift), result);
            QCOMPARE(describe(fromAiken), result);
        }
    }

    // Older files in Windows-1251 and files with a byte-order mark read as their UTF-8 twins.
    void encodings_data()
    {
        // Pairs a UTF-8 example for teachers with a fixture holding the same text in Windows-1251
        // or behind a byte-order mark.
        QTest::addColumn<QString>("utf8");
        QTest::addColumn<QString>("other");
        QTest::addColumn<int>("format");
        QTest::newRow("Windows-1251 Aiken") << "packaging/examples/Периметр.txt"
                                            << "autotests/data/testfiles/perimetr-cp1251.txt" << int(TestFileFormat::Aiken);
        QTest::newRow("Windows-1251 GIFT") << "packaging/examples/Умножение.gift"
                                           << "autotests/data/testfiles/umnozhenie-cp1251.gift" << int(TestFileFormat::Gift);
        QTest::newRow("byte-order mark") << "packaging/examples/Умножение.gift"
                                         << "autotests/data/testfiles/umnozhenie-bom.gift" << int(TestFileFormat::Gift);
    }

    void encodings()
    {
        QFETCH(QString, utf8);
        QFETCH(QString, other);
        QFETCH(int, format);
        const QString expected = describe(readTestFile(readFixture(utf8), TestFileFormat(format)));
        // The UTF-8 reading must itself succeed; otherwise both sides could match on the same
        // error.
        QVERIFY(!expected.startsWith(QStringLiteral("строка")));
        // Line numbers take part in the comparison, so the fixture must decode to the same lines.
        QCOMPARE(describe(readTestFile(readFixture(other), TestFileFormat(format))), expected);
    }

    // Every Windows-1251 letter of the Russian alphabet, and a byte that is no UTF-8.
    void windows1251Alphabet()
    {
        // The 64 bytes from 0xC0 to 0xFF are expected to decode, in order, to the 64 characters
        // from А to я.
        QByteArray bytes;
        for (int b = 0xC0; b <= 0xFF; ++b)
            bytes += char(b);
        // Five more bytes are expected to decode, in order, to the five characters of "Ёё№–…".
        bytes += "\xA8\xB8\xB9\x96\x85";
        QString expected;
        for (char16_t c = u'А'; c <= u'я'; ++c)
            expected += QChar(c);
        expected += QStringLiteral("Ёё№–…");
        QCOMPARE(testmode::decodeTestFileText(bytes), expected);
        // With these three leading bytes the rest is read as UTF-8: the two following bytes give
        // one letter, and the leading bytes add nothing to the text.
        QCOMPARE(testmode::decodeTestFileText("\xEF\xBB\xBF\xD0\xAF"), QStringLiteral("Я"));
        // An overlong form is not UTF-8: the whole file is then Windows-1251.
        QCOMPARE(testmode::decodeTestFileText("\xC0\xAF"), QStringLiteral("АЇ"));
    }

    // The examples for teachers read without an error.
    void examples_data()
    {
        // Each row names an example file for teachers, its format, its number of questions and the
        // first line describe gives.
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::newRow("GIFT") << "packaging/examples/Умножение.gift" << int(TestFileFormat::Gift) << 7
                              << "3: Сколько будет 7·0? | *0 | 7 | 70";
        QTest::newRow("Aiken") << "packaging/examples/Периметр.txt" << int(TestFileFormat::Aiken) << 5
                               << "1: Чему равен периметр квадрата со стороной 5 см? | 10 см | *20 см | 25 см";
    }

    void examples()
    {
        QFETCH(QString, path);
        QFETCH(int, format);
        QFETCH(int, count);
        QFETCH(QString, first);
        const TestFileContents contents = readTestFile(readFixture(path), TestFileFormat(format));
        // On failure the message shows describe's output, which is the list of errors.
        QVERIFY2(contents.ok(), qPrintable(describe(contents)));
        QCOMPARE(int(contents.questions.size()), count);
        // section keeps only describe's first line, the first question.
        QCOMPARE(describe(contents).section(u'\n', 0, 0), first);
    }
};

// Builds main without an application object and runs every private slot of TestTestFile.
QTEST_APPLESS_MAIN(TestTestFile)
#include "tst_testfile.moc"
