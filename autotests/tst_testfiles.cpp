// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Teachers' test files in the menu and in the test window.

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/colors.h"
#include "shell/launcher.h"
#include "shell/mainwindow.h"
#include "testmode/testwindow.h"
#include "testutil.h"
#include "ui/circleshape.h"
#include "ui/platform.h"

#include <memory>

using testmode::FileQuestion;
using testmode::TestWindow;

namespace {

// Creates the folder first, so a test can put a file into any of the three temporary folders even
// after cleanup removed them. A failed open marks the running test as failed and returns from this
// helper only, with the file name as the failure message.
void write(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(folder);
    QFile file(folder + u'/' + name);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.fileName()));
    file.write(bytes);
}

// Reads one of the example tests kept under packaging/examples in the source tree, whose path is
// compiled in as CIFROGRAI_SOURCE_DIR. A missing example stops the whole run with qFatal, because
// QVERIFY cannot be used in a function that returns a value.
QByteArray example(const QString &name)
{
    QFile file(QStringLiteral(CIFROGRAI_SOURCE_DIR "/packaging/examples/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no example %s", qPrintable(name));
    return file.readAll();
}

// A GIFT test of `count` questions «Вопрос N», each right with «N» against «N+1» and «N+2».
QByteArray giftOf(int count)
{
    QByteArray out;
    for (int n = 1; n <= count; ++n)
        out += "Вопрос " + QByteArray::number(n) + " {=" + QByteArray::number(n) + " ~" + QByteArray::number(n + 1)
            + " ~" + QByteArray::number(n + 2) + "}\n\n";
    return out;
}

std::vector<FileQuestion> questionsOf(int count)
{
    std::vector<FileQuestion> out;
    for (int n = 1; n <= count; ++n) {
        FileQuestion q;
        q.line = 2 * n - 1;
        q.text = QStringLiteral("Вопрос %1").arg(n);
        q.answers = {QString::number(n), QString::number(n + 1), QString::number(n + 2)};
        q.answerLines = {q.line, q.line, q.line};
        q.rightAnswer = 1;
        out.push_back(q);
    }
    return out;
}

// Always the first place: answers a b c come out as b c a.
int firstPlace(int) { return 0; }

// Holds the controls of a test window, looked up by object name: Label2 is the question number,
// Label1 the question, Label3 and Label4 the result lines, and Command1 to Command3 are back,
// forward and check. A missing control stops the run with qFatal, so no pointer here is ever null.
struct Window {
    explicit Window(QWidget *window)
        : w(window)
    {
        number = child<QLabel>("Label2");
        question = child<QLabel>("Label1");
        count = child<QLabel>("Label3");
        percent = child<QLabel>("Label4");
        for (int i = 0; i < 3; ++i)
            options[i] = child<QRadioButton>(qPrintable(QStringLiteral("Option%1").arg(i + 1)));
        back = child<QPushButton>("Command1");
        forward = child<QPushButton>("Command2");
        check = child<QPushButton>("Command3");
        red = child<gui::CircleShape>("red");
    }
    template <typename T>
    T *child(const char *name)
    {
        // findChild searches all descendants of the window, not only its direct children, for a T
        // with exactly this name.
        T *found = w->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }
    // Returns the 1-based place of the first checked option, or 0 when none is checked.
    int selected() const
    {
        for (int i = 0; i < 3; ++i) {
            if (options[i]->isChecked())
                return i + 1;
        }
        return 0;
    }
    // Chooses the option showing `text` on the shown question.
    void choose(const QString &text)
    {
        for (QRadioButton *option : options) {
            // Hidden options are skipped, so on a two-answer question the third button cannot be
            // matched, even if it still holds an earlier question's text.
            if (option->isVisible() && option->text() == text) {
                testutil::click(option);
                return;
            }
        }
        // Fails the running test and returns from this helper only; the caller goes on.
        QFAIL(qPrintable(QStringLiteral("no answer ") + text));
    }

    // The top-level test window; every control below is one of its descendants.
    QWidget *w;
    QLabel *number, *question, *count, *percent;
    // Indexed 0..2 for Option1..Option3, one less than the numbers that selected() returns.
    QRadioButton *options[3];
    QPushButton *back, *forward, *check;
    gui::CircleShape *red;
};

} // namespace

class TestTestFiles : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase; home(), system() and stick() all lie inside it, so every file
    // the tests write goes away with this directory.
    std::unique_ptr<QTemporaryDir> m_root;
    QString home() const { return m_root->path() + QStringLiteral("/home/cifrograi/tests"); }
    QString system() const { return m_root->path() + QStringLiteral("/system/cifrograi/tests"); }
    QString stick() const { return m_root->path() + QStringLiteral("/stick"); }

    // Opens «Тесты» the way the pupil does and returns it, shown.
    static QMenu *openTests(shell::MainWindow &window)
    {
        auto *menu = window.findChild<QMenu *>(QStringLiteral("mnuTest"));
        // Opens the menu at the window's point (10, 10), mapped to screen coordinates. If the menu
        // is not exposed in time, only a warning is printed and the later comparisons decide the
        // result.
        menu->popup(window.mapToGlobal(QPoint(10, 10)));
        if (!QTest::qWaitForWindowExposed(menu))
            qWarning("the menu was not exposed");
        return menu;
    }

    static QStringList captions(const QMenu *menu)
    {
        QStringList out;
        // A separator becomes "—", so the whole menu can be compared with one expected list.
        for (const QAction *action : menu->actions())
            out.append(action->isSeparator() ? QStringLiteral("—") : action->text());
        return out;
    }

    static void clickItem(QMenu *menu, const QString &text)
    {
        for (QAction *action : menu->actions()) {
            if (action->text() == text) {
                // Clicks the middle of the matching item with the mouse, as a pupil would. The
                // text must match exactly, including a suffix such as « (ошибка)».
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no item ") + text));
    }

private slots:
    void initTestCase()
    {
        testutil::initApp();
        // Runs once before all tests. m_root must exist before home() and system() are called,
        // because both read its path.
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        // The user's folder and the one for every user of the computer (tst_platform checks
        // where they are on each system).
        gui::replaceStandardTestFolders({home(), system()});
    }

    void cleanup()
    {
        // Runs after every test function, so each test starts with none of the three folders;
        // write() creates them again as needed.
        for (const QString &folder : {home(), system(), stick()})
            QDir(folder).removeRecursively();
    }

    void defaultMenuIsUnchanged()
    {
        // Round 0 sees no test folders at all. Between the rounds a Markdown file and a folder
        // named like a GIFT file are put into the user's folder, and round 1 must still show only
        // the ten variants. Their object names are mnuTest1..mnuTest3, then mnuText4..mnuText10.
        shell::Launcher launcher;
        shell::MainWindow window(&launcher);
        window.show();
        // No folder at all, then empty folders and files of other kinds.
        for (int round = 0; round < 2; ++round) {
            QMenu *menu = openTests(window);
            QStringList names, texts;
            for (const QAction *action : menu->actions()) {
                names.append(action->objectName());
                texts.append(action->text());
            }
            QStringList wantedNames, wantedTexts;
            for (int i = 1; i <= 10; ++i) {
                // For i = 4 this gives "mnuText4" and "Вариант 4".
                wantedNames << (i <= 3 ? QStringLiteral("mnuTest%1") : QStringLiteral("mnuText%1")).arg(i);
                wantedTexts << QStringLiteral("Вариант %1").arg(i);
            }
            QCOMPARE(names, wantedNames);
            QCOMPARE(texts, wantedTexts);
            menu->hide();
            write(home(), QStringLiteral("заметки.md"), "{=1 ~2}");
            QDir().mkpath(home() + QStringLiteral("/папка.gift"));
        }
    }

    void menuListsTheFilesInOrder()
    {
        write(home(), QStringLiteral("Умножение.gift"), example(QStringLiteral("Умножение.gift")));
        write(home(), QStringLiteral("Периметр.txt"), example(QStringLiteral("Периметр.txt")));
        write(home(), QStringLiteral("ёлка.gift"), "Ёлка {T}\n");
        write(home(), QStringLiteral("Очень длинное название теста для проверки меню & не только.gift"), giftOf(2));
        // The system's file of the same name is shadowed by the teacher's.
        write(system(), QStringLiteral("Умножение.gift"), "сломан");
        write(system(), QStringLiteral("Арифметика.txt"), "Два?\nA) 2\nB) 3\nANSWER: A\n");
        // The stick folder is not one of the standard folders; this window gets it only through
        // setTestFolders below.
        write(stick(), QStringLiteral("Дроби.gift"), giftOf(3));

        shell::Launcher launcher;
        shell::MainWindow window(&launcher);
        window.setTestFolders({stick()});
        window.show();
        QMenu *menu = openTests(window);
        const QStringList all = captions(menu);
        // The tenth caption is still the last variant, so the file items start at index 10, with
        // the separator.
        QCOMPARE(all.mid(0, 10).last(), QStringLiteral("Вариант 10"));
        // The expected captions show several rules. Each name appears without its extension. The
        // order is alphabetical, ignores case and puts «ёлка» between «Дроби» and «Очень». A file
        // that cannot be used gets « (ошибка)»; here «{T}» is a true/false question. A long name
        // is cut to its first 39 characters plus «…», so its «&» never reaches the menu.
        QCOMPARE(all.mid(10), (QStringList{QStringLiteral("—"), QStringLiteral("Арифметика"), QStringLiteral("Дроби"),
                                           QStringLiteral("ёлка (ошибка)"),
                                           QStringLiteral("Очень длинное название теста для провер…"),
                                           QStringLiteral("Периметр"), QStringLiteral("Умножение")}));
        menu->hide();

        // A file dropped in while the program runs is there the next time «Тесты» opens; one
        // taken away is gone; one changed is read again.
        write(home(), QStringLiteral("Бабочки.txt"), "Крыльев у бабочки:\nА) 4\nБ) 2\nОТВЕТ: А\n");
        QFile::remove(stick() + QStringLiteral("/Дроби.gift"));
        // «Г» is not one of the file's answer letters, so this file now shows « (ошибка)».
        write(system(), QStringLiteral("Арифметика.txt"), "Два?\nA) 2\nB) 3\nANSWER: Г\n");
        menu = openTests(window);
        // Index 10 is the separator. «Дроби» is gone, and «Бабочки», which uses Cyrillic letters,
        // now appears in order.
        QCOMPARE(captions(menu).mid(11, 3), (QStringList{QStringLiteral("Арифметика (ошибка)"),
                                                         QStringLiteral("Бабочки"), QStringLiteral("ёлка (ошибка)")}));
        menu->hide();
    }

    // Through the menu: the seven-question GIFT example answered and checked, the Aiken
    // example's two-answer question, one window per file.
    void choosingAFileOpensItsTest()
    {
        write(home(), QStringLiteral("Умножение.gift"), example(QStringLiteral("Умножение.gift")));
        write(home(), QStringLiteral("Периметр.txt"), example(QStringLiteral("Периметр.txt")));
        shell::Launcher launcher;
        shell::MainWindow window(&launcher);
        // firstPlace fixes the answer order, so every run sees the same shuffle; choose() finds
        // answers by their text anyway.
        window.setTestRandom(firstPlace);
        window.show();

        clickItem(openTests(window), QStringLiteral("Умножение"));
        // The launcher keeps the file's window under the file's full path; the QPointer becomes
        // null if that window is deleted.
        QPointer<QWidget> gift = launcher.testFileWindow(home() + QStringLiteral("/Умножение.gift"));
        QVERIFY(gift);
        QVERIFY(gift->isVisible());
        QCOMPARE(gift->windowTitle(), QStringLiteral("Математика 3 класс. Тесты. Умножение"));
        Window t(gift);
        QCOMPARE(t.question->text(), QStringLiteral("Сколько будет 7·0?"));
        QCOMPARE(t.selected(), 0);
        // Right on questions 1, 2, 4 and 6, wrong on 3 and 5, question 7 left unanswered.
        const char *answers[] = {"0", "9", "8", "40", "2310", "да", nullptr};
        for (int n = 0; n < 7; ++n) {
            // The number follows two spaces, as in "Вопрос  7".
            QCOMPARE(t.number->text(), QStringLiteral("Вопрос  %1").arg(n + 1));
            if (answers[n])
                t.choose(QString::fromUtf8(answers[n]));
            // The forward button is disabled on the last question, index 6, so the loop ends there
            // without a click.
            QCOMPARE(t.forward->isEnabled(), n < 6);
            if (n < 6)
                testutil::click(t.forward);
        }
        testutil::click(t.check);
        // 4 right out of 7 gives 100·4/7 = 57.1, shown as 57 %.
        QCOMPARE(t.count->text(), QStringLiteral("Правильных ответов -  4 из 7"));
        QCOMPARE(t.percent->text(), QStringLiteral("РЕШЕНО  57 %"));
        // After the check the window still shows question 7, so the red lamp is that question's
        // result.
        QCOMPARE(t.red->fillColor(), QColor(common::colors::red)); // question 7, unanswered

        // The same file again: the same window, unchanged.
        clickItem(openTests(window), QStringLiteral("Умножение"));
        // Choosing the file again returns the window already open, and the unchanged result shows
        // the attempt was not restarted.
        QCOMPARE(launcher.testFileWindow(home() + QStringLiteral("/Умножение.gift")), gift.data());
        QCOMPARE(t.count->text(), QStringLiteral("Правильных ответов -  4 из 7"));

        clickItem(openTests(window), QStringLiteral("Периметр"));
        QWidget *aiken = launcher.testFileWindow(home() + QStringLiteral("/Периметр.txt"));
        QVERIFY(aiken && aiken != gift);
        QCOMPARE(aiken->windowTitle(), QStringLiteral("Математика 3 класс. Тесты. Периметр"));
        Window a(aiken);
        // Two steps forward reach question 3.
        testutil::click(a.forward);
        testutil::click(a.forward);
        QCOMPARE(a.question->text(), QStringLiteral("Сколько сторон у треугольника?"));
        QVERIFY(a.options[0]->isVisible() && a.options[1]->isVisible());
        QVERIFY(!a.options[2]->isVisible()); // two answers
        testutil::click(a.forward);
        QVERIFY(a.options[2]->isVisible());
    }

    void brokenFileShowsItsErrors_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("two errors") << QByteArray("Один {=1 ~2}\n\n// верно ли?\nДва {T}\n\nТри {=3 ~%50%2}\n")
                                    << QStringList{QStringLiteral("строка 4: вопрос «верно/неверно» не поддерживается; "
                                                                  "нужен выбор одного ответа из двух или трёх"),
                                                   QStringLiteral("строка 6: частичные баллы («~%…%») не "
                                                                  "поддерживаются; нужен один верный ответ «=» и "
                                                                  "неверные «~»")};
        QByteArray twelve;
        QStringList ten;
        for (int n = 1; n <= 12; ++n) {
            twelve += "Вопрос {}\n\n";
            if (n <= 10)
                ten << QStringLiteral("строка %1: вопрос-эссе (пустой блок { }) не поддерживается; нужен выбор "
                                      "одного ответа из двух или трёх")
                           .arg(2 * n - 1);
        }
        QTest::newRow("twelve errors") << twelve << (ten << QStringLiteral("и ещё 2"));
        QTest::newRow("a question too long for the window")
            << "Короткий {=1 ~2}\n\n" + QByteArray("Длинный вопрос ").repeated(60) + "{=1 ~2}\n"
            << QStringList{QStringLiteral("строка 3: текст вопроса не помещается в окне даже мелким шрифтом; его "
                                          "нужно сократить")};
        QTest::newRow("an answer too long for its line")
            << QByteArray("Вопрос {\n=1\n~") + QByteArray("очень ").repeated(30) + "длинный ответ\n}\n"
            << QStringList{QStringLiteral("строка 3: ответ «очень очень очень очень очень…» не помещается в "
                                          "строку даже мелким шрифтом; его нужно сократить")};
    }

    void brokenFileShowsItsErrors()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, lines);
        write(home(), QStringLiteral("Сломанный.gift"), file);
        shell::Launcher launcher;
        shell::MainWindow window(&launcher);
        window.show();
        testutil::BoxAnswerer answerer;
        // The queued Ok answers the one warning that clicking the broken file should raise;
        // unexpected must stay 0 and exactly one box must be seen.
        answerer.queue(QMessageBox::Ok);
        clickItem(openTests(window), QStringLiteral("Сломанный (ошибка)"));
        QCOMPARE(answerer.unexpected, 0);
        QCOMPARE(answerer.seen.size(), 1);
        const testutil::SeenBox &box = answerer.seen.first();
        QCOMPARE(box.title, QStringLiteral("Математика 3 класс. Тесты"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY(box.applicationModal);
        QCOMPARE(box.buttonTexts, QStringList{QStringLiteral("OK")});
        // The first line of the text names the file; each error follows on its own line, in file
        // order.
        QCOMPARE(box.text.split(u'\n'),
                 QStringList{QStringLiteral("В файле «Сломанный.gift» есть ошибки, и тест по нему не открывается:")}
                     + lines);
        // A broken file opens no window at all.
        QVERIFY(!launcher.testFileWindow(home() + QStringLiteral("/Сломанный.gift")));
    }

    // 100·k/N, halves to the even neighbour.
    void countAndPercent_data()
    {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("percent");
        QTest::newRow("none of 7") << 7 << 0 << "Правильных ответов -  0 из 7" << "РЕШЕНО  0 %";
        QTest::newRow("1 of 7") << 7 << 1 << "Правильных ответов -  1 из 7" << "РЕШЕНО  14 %";
        QTest::newRow("5 of 7") << 7 << 5 << "Правильных ответов -  5 из 7" << "РЕШЕНО  71 %";
        QTest::newRow("7 of 7") << 7 << 7 << "Правильных ответов -  7 из 7" << "РЕШЕНО  100 %";
        // 1 of 7 gives 14.29, shown as 14. 1 of 8 gives 12.5, which goes down to the even 12. 3 of
        // 8 gives 37.5, which goes up to the even 38.
        QTest::newRow("1 of 8, half down to even") << 8 << 1 << "Правильных ответов -  1 из 8" << "РЕШЕНО  12 %";
        QTest::newRow("3 of 8, half up to even") << 8 << 3 << "Правильных ответов -  3 из 8" << "РЕШЕНО  38 %";
        QTest::newRow("one question") << 1 << 1 << "Правильных ответов -  1 из 1" << "РЕШЕНО  100 %";
        QTest::newRow("49 of 50") << 50 << 49 << "Правильных ответов -  49 из 50" << "РЕШЕНО  98 %";
    }

    void countAndPercent()
    {
        QFETCH(int, questions);
        QFETCH(int, right);
        QFETCH(QString, count);
        QFETCH(QString, percent);
        // firstPlace goes straight to the window, so the answers are shuffled the same way on
        // every run.
        TestWindow window(QStringLiteral("Тест"), questionsOf(questions), firstPlace);
        Window t(&window);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Математика 3 класс. Тесты. Тест"));
        for (int n = 1; n <= questions; ++n) {
            // Back is disabled only on the first question, and forward only on the last.
            QCOMPARE(t.back->isEnabled(), n > 1);
            QCOMPARE(t.forward->isEnabled(), n < questions);
            // Answer «n» is right for question n and «n+1» is wrong, so exactly the first `right`
            // questions score. For 3 of 8, questions 1..3 get «1», «2», «3» and questions 4..8 get
            // «5» to «9», which gives 37.5 %, shown as 38 %.
            t.choose(QString::number(n <= right ? n : n + 1));
            if (n < questions)
                testutil::click(t.forward);
        }
        testutil::click(t.check);
        QCOMPARE(t.count->text(), count);
        QCOMPARE(t.percent->text(), percent);
    }

    // The answers are shuffled by the random source the window is given: with "always the first
    // place", answers 1 2 3 come out as 2 3 1, and 1 2 as 2 1.
    void answersAreShuffled()
    {
        std::vector<FileQuestion> questions = questionsOf(2);
        // Question 2 keeps only the answers «2» and «3», and «3» becomes the right one.
        questions[1].answers.removeLast();
        questions[1].answerLines.removeLast();
        questions[1].rightAnswer = 2;
        TestWindow window(QStringLiteral("Тест"), questions, firstPlace);
        Window t(&window);
        QCOMPARE(t.options[0]->text(), QStringLiteral("2"));
        QCOMPARE(t.options[1]->text(), QStringLiteral("3"));
        QCOMPARE(t.options[2]->text(), QStringLiteral("1"));
        // rightAnswer follows the shuffle: «1» was right and has moved to the third place;
        // question() counts from 1.
        QCOMPARE(window.attempt().question(1).rightAnswer, 3);
        testutil::click(t.forward);
        QCOMPARE(t.options[0]->text(), QStringLiteral("3"));
        QCOMPARE(t.options[1]->text(), QStringLiteral("2"));
        // The two answers «2» «3» come out as «3» «2», so the right «3» is now first.
        QCOMPARE(window.attempt().question(2).rightAnswer, 1);
        // Question 2 is answered right and question 1 stays unanswered, which gives 1 of 2.
        testutil::click(t.options[0]);
        testutil::click(t.check);
        QCOMPARE(t.count->text(), QStringLiteral("Правильных ответов -  1 из 2"));
    }

    // Texts too long for the form's size are drawn smaller, down to the smallest readable size,
    // and stay inside their controls; an "&" is shown as it is.
    void longTextsShrinkToFit()
    {
        std::vector<FileQuestion> questions = questionsOf(1);
        questions[0].text = QStringLiteral("Мама купила 3 пакета яблок по 5 кг и 2 пакета груш по 4 кг, а папа "
                                           "принёс ещё 6 кг слив. Сколько килограммов фруктов принесли в дом "
                                           "мама и папа вместе, если 2 кг яблок съели по дороге, а 1 кг груш "
                                           "отдали соседке, которая угостила их вишней?");
        questions[0].answers[0] = QStringLiteral("Тридцать один килограмм фруктов & ягод, не считая съеденных по дороге домой");
        // This source always returns the last place of its range; with it the long answer still
        // ends up in the first option, as the comparison below checks.
        TestWindow window(QStringLiteral("Тест"), questions, [](int bound) { return bound - 1; });
        Window t(&window);
        window.show();
        // The "&" is doubled in the button text, so Qt shows it as it is instead of taking it as a
        // shortcut mark.
        QCOMPARE(t.options[0]->text(), QStringLiteral("Тридцать один килограмм фруктов && ягод, не считая съеденных по дороге домой"));
        // The form's size for the question is 13.5 points; the long question must come out
        // smaller, but not below 9 points.
        QVERIFY(t.question->font().pointSizeF() < 13.5);
        QVERIFY(t.question->font().pointSizeF() >= 9.0);
        // heightForWidth gives the height the wrapped text needs at the label's width.
        QVERIFY(t.question->heightForWidth(t.question->width()) <= t.question->height());
        QVERIFY(t.options[0]->font().pointSizeF() < 12.0);
        QVERIFY(t.options[0]->sizeHint().width() <= t.options[0]->width());
        QCOMPARE(t.options[1]->font().pointSizeF(), 12.0); // a short answer keeps the form's size
    }
};

QTEST_MAIN(TestTestFiles)
#include "tst_testfiles.moc"
