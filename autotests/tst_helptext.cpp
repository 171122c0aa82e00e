// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include "shell/helptext.h"

class TestHelpText : public QObject
{
    Q_OBJECT

private:
    // Expected heading lines in the order their sections must appear. Other tests take the section
    // count from the size of this list, and the section indices 0 to 5 in namesWhatTheUserSees
    // follow this order.
    static QStringList headings()
    {
        return {
            QStringLiteral("Работа с программой"),
            QStringLiteral("Карточки с заданиями."),
            QStringLiteral("Тесты"),
            QStringLiteral("Тренажер устного счета"),
            QStringLiteral("Свои тесты учителя"),
            QStringLiteral("Справка"),
        };
    }

private slots:
    // Splitting at "\n\n" gives clean sections only because the three checks before it rule out a
    // leading newline, a trailing newline and a run of blank lines; any of those would produce an
    // empty section or a section starting with a newline.
    void sectionsInOrderSeparatedByOneBlankLine()
    {
        const QString text = shell::helpText();
        QVERIFY(!text.startsWith(u'\n'));
        QVERIFY(!text.endsWith(u'\n'));
        QVERIFY2(!text.contains(QStringLiteral("\n\n\n")), "two blank lines in a row");

        // Blank lines occur only between sections, so splitting at them
        // yields exactly the sections, each starting with its heading line.
        const QStringList sections = text.split(QStringLiteral("\n\n"));
        const QStringList expected = headings();
        // Six headings mean exactly five blank lines in the text; one extra blank line inside a
        // section raises the count and fails here.
        QCOMPARE(sections.size(), expected.size());
        for (int i = 0; i < sections.size(); ++i) {
            const QStringList lines = sections.at(i).split(u'\n');
            QCOMPARE(lines.first(), expected.at(i));
            // A section with only its heading splits into one line, so it must have more than one
            // line to have a body.
            QVERIFY2(lines.size() > 1, qPrintable(expected.at(i)));
        }

        // No heading line turns up a second time elsewhere.
        const QStringList allLines = text.split(u'\n');
        // The count is over whole lines, so a heading's words inside a sentence do not count; only
        // a line equal to the heading does.
        for (const QString &heading : expected)
            QCOMPARE(allLines.count(heading), 1);
    }

    void totalLength()
    {
        // QString::size counts UTF-16 code units, and each Cyrillic letter is one unit. Both ends
        // of the range 5500..6400 are inclusive.
        const qsizetype length = shell::helpText().size();
        // About five thousand characters for pupils and a thousand for teachers.
        QVERIFY2(length >= 5500 && length <= 6400,
                 qPrintable(QStringLiteral("length %1").arg(length)));
    }

    void linesAreShortAndClean()
    {
        const QStringList lines = shell::helpText().split(u'\n');
        // This matches a word character followed by a hyphen at the end of a line, such as
        // "multi-". A dash after a space, as in "text -", does not match.
        static const QRegularExpression brokenWord(QStringLiteral("\\w-$"));
        for (int i = 0; i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            const QByteArray where = QStringLiteral("line %1: %2").arg(i + 1).arg(line).toUtf8();
            // The limit of 76 is counted in QString units, not display columns.
            QVERIFY2(line.size() <= 76, where.constData());
            QVERIFY2(!line.endsWith(u' ') && !line.endsWith(u'\t'), where.constData());
            QVERIFY2(!line.contains(u'\t') && !line.contains(u'\r'), where.constData());
            QVERIFY2(!brokenWord.match(line).hasMatch(), where.constData());
        }
    }

    void latinOnlyInKeyNamesAndEquations()
    {
        // The teachers' section names file formats, folders and the command line; the rest,
        // for pupils, has Latin only on keys and in equations.
        QStringList sections = shell::helpText().split(QStringLiteral("\n\n"));
        // The teachers' section is found by its heading. The next comparison checks that exactly
        // one section was removed, so a renamed heading fails the test instead of quietly
        // exempting nothing.
        sections.removeIf([](const QString &section) { return section.startsWith(QStringLiteral("Свои тесты учителя")); });
        QCOMPARE(sections.size(), headings().size() - 1);
        QString text = sections.join(QStringLiteral("\n\n"));
        // Labels of on-screen keys and quoted equations such as «x=36».
        static const QRegularExpression allowed(QStringLiteral(
            "«(?:TAB|ENTER|C|x)»|«[0-9x+\\-:·=()]*x[0-9x+\\-:·=()]*»"));
        text.remove(allowed);
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        const QRegularExpressionMatch m = latin.match(text);
        QVERIFY2(!m.hasMatch(),
                 qPrintable(QStringLiteral("Latin letter near: ")
                            + text.mid(qMax<qsizetype>(0, m.capturedStart() - 20), 40)));
    }

    // Each phrase carries its guillemets, so it must appear quoted, not just as a word. Section
    // numbers index the order given by headings().
    void namesWhatTheUserSees_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("phrase");

        QTest::newRow("title") << 0 << QStringLiteral("«Цифрограй»");
        QTest::newRow("program menu") << 0 << QStringLiteral("«ПРОГРАММА»");
        QTest::newRow("exit") << 0 << QStringLiteral("«ВЫХОД»");
        QTest::newRow("close question") << 0 << QStringLiteral("«Завершить работу с программой?»");
        QTest::newRow("first variant") << 0 << QStringLiteral("«Вариант 1»");
        QTest::newRow("last variant") << 0 << QStringLiteral("«Вариант 10»");
        QTest::newRow("card button") << 1 << QStringLiteral("«Карточка»");
        QTest::newRow("check button") << 1 << QStringLiteral("«Проверка»");
        QTest::newRow("tab key") << 1 << QStringLiteral("«TAB»");
        QTest::newRow("cyrillic erase key") << 1 << QStringLiteral("«С»");
        QTest::newRow("answer line") << 1 << QStringLiteral("«x=36»");
        QTest::newRow("full marks") << 1 << QStringLiteral("«100 %»");
        QTest::newRow("two of three") << 1 << QStringLiteral("«65 %»");
        QTest::newRow("one of three") << 1 << QStringLiteral("«35 %»");
        QTest::newRow("none") << 1 << QStringLiteral("«0 %»");
        QTest::newRow("next question") << 2 << QStringLiteral("«>»");
        QTest::newRow("previous question") << 2 << QStringLiteral("«<»");
        QTest::newRow("check test") << 2 << QStringLiteral("«Проверить тест»");
        QTest::newRow("start") << 3 << QStringLiteral("«СТАРТ»");
        QTest::newRow("timed") << 3 << QStringLiteral("«на время»");
        QTest::newRow("ask") << 3 << QStringLiteral("«ЗАДАТЬ ВОПРОС»");
        QTest::newRow("enter key") << 3 << QStringLiteral("«ENTER»");
        QTest::newRow("latin erase key") << 3 << QStringLiteral("«C»");
        QTest::newRow("right") << 3 << QStringLiteral("«Правильно!»");
        QTest::newRow("wrong") << 3 << QStringLiteral("«Неправильно!»");
        QTest::newRow("grade") << 3 << QStringLiteral("«ОЦЕНИТЬ РАБОТУ»");
        QTest::newRow("again") << 3 << QStringLiteral("«НАЧАТЬ ЗАНОВО»");
        QTest::newRow("three digits") << 3 << QStringLiteral("«трехзначные»");
        QTest::newRow("tests menu") << 4 << QStringLiteral("«Тесты»");
        QTest::newRow("broken file") << 4 << QStringLiteral("«(ошибка)»");
        // The phrase nests guillemets, and contains checks the outer pair together with the inner
        // pair.
        QTest::newRow("error line") << 4 << QStringLiteral("«строка 7: вопрос «верно/неверно» не поддерживается»");
        QTest::newRow("printing") << 4 << QStringLiteral("«Печать заданий…»");
        QTest::newRow("help menu") << 5 << QStringLiteral("«СПРАВКА»");
        QTest::newRow("call help") << 5 << QStringLiteral("«Вызов справки»");
        QTest::newRow("about") << 5 << QStringLiteral("«О программе...»");
    }

    void namesWhatTheUserSees()
    {
        QFETCH(int, section);
        QFETCH(QString, phrase);
        // Joined back into one line so that a phrase broken across lines
        // still counts.
        const QStringList sections = shell::helpText().split(QStringLiteral("\n\n"));
        // This check comes before sections.at, so a wrong index fails the test instead of reading
        // past the list.
        QVERIFY(section < sections.size());
        QString flat = sections.at(section);
        // A phrase broken across lines matches only if the break fell where the phrase has a
        // single space.
        flat.replace(u'\n', u' ');
        QVERIFY2(flat.contains(phrase), qPrintable(phrase));
    }
};

// The tests only build and inspect strings, so this macro runs them without creating an
// application object.
QTEST_APPLESS_MAIN(TestHelpText)
#include "tst_helptext.moc"
