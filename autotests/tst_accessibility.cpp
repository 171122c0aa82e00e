// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told: every control of every window has a Russian accessible name,
// and a Russian description where the name alone (a digit, a sign, an empty result line) does
// not say what the control is.

#include "cards/cardwindow.h"
#include "shell/launcher.h"
#include "shell/mainwindow.h"
#include "testutil.h"
#include "testmode/testbank.h"
#include "testmode/testwindow.h"
#include "trainer/trainerwindow.h"
#include "ui/circleshape.h"

#include "common/colors.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

using shell::WindowKind;

namespace {

bool hasCyrillicLetter(QStringView text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.isLetter() && c.script() == QChar::Script_Cyrillic; });
}

// Text read aloud as it stands: digits, signs and the unknown x of an equation ("x+5=12", "·",
// "65%", "3.0").
bool isMathText(QStringView text)
{
    return !text.trimmed().isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return !c.isLetter() || c == u'x' || c == u'х';
    });
}

// Key captions that are not Russian words; like signs, they need a Russian description.
const QStringList latinKeyCaptions{QStringLiteral("C"), QStringLiteral("tab"), QStringLiteral("Enter")};

// Widgets that are not controls of their own and so carry no name:
// - the central widget of a main window, a bare container for the form's controls;
// - the toolkit's own pieces, whose object names start with "qt_": a text box's viewport and the
//   boxes that hold its scroll bars (the text box carries the name, the scroll bars belong to
//   it) and the menu bar's overflow button (shown only when the menu does not fit), with the
//   menu of that button, which repeats the menu bar's own items;
// - everything inside a drop-down list: its pop-up frame and the view of its items, which a
//   screen reader reads item by item; the drop-down list itself carries the name.
// No window has a stacked widget or any other scroll area.
bool isPartOfAnotherControl(const QWidget *widget, const QWidget *window)
{
    if (auto *mainWindow = qobject_cast<const QMainWindow *>(window); mainWindow && widget == mainWindow->centralWidget())
        return true;
    if (auto *bar = qobject_cast<const QMenuBar *>(widget->parentWidget())) {
        auto *overflow = bar->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        if (overflow && overflow->menu() == widget)
            return true;
    }
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        if (w->objectName().startsWith(QLatin1String("qt_")))
            return true;
        if (w != widget && qobject_cast<const QComboBox *>(w))
            return true;
    }
    return false;
}

// The object name, or for a widget without one its kind and where it lies.
QString controlName(const QWidget *widget)
{
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    const QString kind = QString::fromLatin1(widget->metaObject()->className());
    return widget->parentWidget() ? controlName(widget->parentWidget()) + u'/' + kind : kind;
}

QString describe(const QString &name, const QString &description)
{
    return QStringLiteral("name «%1», description «%2»").arg(name, description);
}

// Walks a window in the states a test drives it through and collects what a screen reader
// would miss, one line per control.
class NamingCheck
{
public:
    explicit NamingCheck(QWidget *window)
        : m_window(window)
    {
    }

    void walk(const QString &state)
    {
        QList<QWidget *> widgets{m_window};
        widgets += m_window->findChildren<QWidget *>();
        for (QWidget *widget : std::as_const(widgets)) {
            if (!isPartOfAnotherControl(widget, m_window))
                checkControl(widget, state);
        }
    }

    // Problems found so far, and any label whose fixed name hid a text that changed.
    QStringList problems() const
    {
        QStringList result = m_problems;
        for (auto it = m_textsBehindFixedNames.begin(); it != m_textsBehindFixedNames.end(); ++it) {
            if (it.value().size() > 1)
                result << QStringLiteral("%1 %2: a fixed accessible name hides the changing text")
                              .arg(m_window->objectName(), it.key());
        }
        return result;
    }

private:
    void checkControl(QWidget *widget, const QString &state)
    {
        m_state = state;
        const QString where = controlName(widget);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        if (!iface) {
            report(where + QStringLiteral(": no accessible interface"));
            return;
        }
        const QString name = iface->text(QAccessible::Name);
        const QString description = iface->text(QAccessible::Description);
        checkName(where, name, description);
        if (iface->role() == QAccessible::Graphic && !hasCyrillicLetter(description))
            report(where + QStringLiteral(": a picture without a Russian description"));

        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (!label->accessibleName().isEmpty())
                m_textsBehindFixedNames[where] << label->text();
            else if (!label->text().trimmed().isEmpty() && name != label->text())
                report(where + QStringLiteral(": tells «%1» but shows «%2»").arg(name, label->text()));
        }
        // Menu items are no widgets; the menu's interface has one child per item.
        if (qobject_cast<QMenuBar *>(widget) || qobject_cast<QMenu *>(widget)) {
            for (int i = 0; i < iface->childCount(); ++i) {
                QAccessibleInterface *item = iface->child(i);
                checkName(where + QStringLiteral(" item %1").arg(i), item->text(QAccessible::Name),
                          item->text(QAccessible::Description));
            }
        }
    }

    void checkName(const QString &where, const QString &name, const QString &description)
    {
        if (name.trimmed().isEmpty()) {
            report(where + QStringLiteral(": no name; ") + describe(name, description));
        } else if (!hasCyrillicLetter(name)) {
            if (!isMathText(name) && !latinKeyCaptions.contains(name))
                report(where + QStringLiteral(": the name is not Russian; ") + describe(name, description));
            else if (!hasCyrillicLetter(description))
                report(where + QStringLiteral(": a caption without a Russian description; ")
                       + describe(name, description));
        }
    }

    // Each kind of problem of a control once, with the first state and text it showed in.
    void report(const QString &problem)
    {
        const QString kind = problem.section(QStringLiteral("; "), 0, 0);
        if (!m_reported.contains(kind)) {
            m_reported.insert(kind);
            m_problems << QStringLiteral("%1 (%2) %3").arg(m_window->objectName(), m_state, problem);
        }
    }

    QWidget *m_window;
    QString m_state;
    QSet<QString> m_reported;
    QStringList m_problems;
    QHash<QString, QSet<QString>> m_textsBehindFixedNames;
};

template<typename T = QWidget>
T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void click(QWidget *window, const char *name)
{
    testutil::click(child(window, name));
}

#define VERIFY_NAMING(check) \
    do { \
        const QStringList problems = (check).problems(); \
        QVERIFY2(problems.isEmpty(), qPrintable(QLatin1Char('\n') + problems.join(QLatin1Char('\n')))); \
    } while (false)

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

public:
    // As on a classroom computer set to Russian: the trainer's date and clock follow the
    // system's formats, which elsewhere may spell the month in another language.
    static void initMain() { qputenv("LC_ALL", "ru_RU.UTF-8"); }

private slots:
    void initTestCase() { testutil::initApp(); }

    void mainWindow()
    {
        shell::Launcher launcher;
        shell::MainWindow window(&launcher);
        window.show();
        NamingCheck check(&window);
        check.walk(QStringLiteral("opened"));
        VERIFY_NAMING(check);
    }

    void helpAndAbout_data()
    {
        QTest::addColumn<WindowKind>("kind");
        QTest::newRow("help") << WindowKind::Help;
        QTest::newRow("about") << WindowKind::About;
    }

    void helpAndAbout()
    {
        QFETCH(WindowKind, kind);
        shell::Launcher launcher;
        QWidget *window = launcher.open(kind);
        QVERIFY(window);
        NamingCheck check(window);
        check.walk(QStringLiteral("opened"));
        VERIFY_NAMING(check);
    }

    // Through an exercise with a grade and a timed one, so that every line has had its say.
    void trainer()
    {
        testutil::BoxAnswerer boxes;
        shell::Launcher launcher;
        auto *window = qobject_cast<trainer::TrainerWindow *>(launcher.open(WindowKind::Trainer));
        QVERIFY(window);
        NamingCheck check(window);
        check.walk(QStringLiteral("opened"));

        click(window, "Check2"); // the date and the clock shown
        click(window, "Check3");
        window->clockTick();
        QVERIFY(child(window, "Label3")->isVisible() && child(window, "Label6")->isVisible());
        click(window, "Command5");
        for (bool right : {true, false}) {
            click(window, "Command1");
            check.walk(QStringLiteral("question asked"));
            const long long answer = window->question().expectedAnswer() + (right ? 0 : 1);
            for (QChar digit : QString::number(answer))
                click(window, qPrintable(QStringLiteral("calk1_%1").arg(digit)));
            check.walk(QStringLiteral("answer typed"));
            click(window, "Command2");
            check.walk(right ? QStringLiteral("right answer judged") : QStringLiteral("wrong answer judged"));
        }
        click(window, "Command3");
        check.walk(QStringLiteral("graded"));

        click(window, "Command4");
        click(window, "Check4");
        click(window, "Command5");
        click(window, "Command1");
        window->countdownTick();
        check.walk(QStringLiteral("timed question asked"));
        VERIFY_NAMING(check);
        QCOMPARE(boxes.unexpected, 0);
    }

    // Every card loaded and checked: the expected lines, the verdicts and the score of each.
    void cards()
    {
        shell::Launcher launcher;
        auto *window = qobject_cast<cards::CardWindow *>(launcher.open(WindowKind::Cards));
        QVERIFY(window);
        NamingCheck check(window);
        check.walk(QStringLiteral("opened"));
        auto *selector = child<QComboBox>(window, "cboKart");
        for (int index = 0; index < selector->count(); ++index) {
            selector->setCurrentIndex(index);
            click(window, "cmdChance");
            window->tick();
            const QString card = QStringLiteral("card %1").arg(index + 1);
            check.walk(card + QStringLiteral(" loaded"));
            click(window, "cmdRezult");
            check.walk(card + QStringLiteral(" checked"));
        }
        VERIFY_NAMING(check);
    }

    // Each variant, each question before and after the check.
    void tests_data()
    {
        QTest::addColumn<int>("variant");
        for (int variant = 1; variant <= 10; ++variant)
            QTest::addRow("variant %d", variant) << variant;
    }

    void tests()
    {
        QFETCH(int, variant);
        shell::Launcher launcher;
        auto *window = qobject_cast<testmode::TestWindow *>(launcher.open(WindowKind::Test, variant));
        QVERIFY(window);
        NamingCheck check(window);
        window->tick();
        for (int question = 1; question <= 10; ++question) {
            check.walk(QStringLiteral("question %1").arg(question));
            if (question < 10)
                click(window, "Command2");
        }
        click(window, "Command3");
        for (int question = 10; question >= 1; --question) {
            check.walk(QStringLiteral("checked, question %1").arg(question));
            if (question > 1)
                click(window, "Command1");
        }
        VERIFY_NAMING(check);
    }

    // The keys whose captions are signs or Latin words and the verdict and grade pictures say
    // what they mean.
    void meaningOfSignsAndPictures_data()
    {
        QTest::addColumn<WindowKind>("kind");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        const auto row = [](const char *tag, WindowKind kind, const char *control, const QString &name,
                            const QString &description) {
            QTest::newRow(tag) << kind << QString::fromLatin1(control) << name << description;
        };
        const WindowKind card = WindowKind::Cards;
        row("card (", card, "cmdDig_10", "(", "открывающая скобка");
        row("card )", card, "cmdDig_11", ")", "закрывающая скобка");
        row("card :", card, "cmdDig_12", ":", "разделить");
        row("card ·", card, "cmdDig_13", "·", "умножить");
        row("card -", card, "cmdDig_14", "-", "минус");
        row("card +", card, "cmdDig_15", "+", "плюс");
        row("card x", card, "cmdDig_16", "x", "неизвестное икс");
        row("card =", card, "cmdDig_17", "=", "равно");
        row("card C", card, "cmdDigbackspace", "C", "стереть последний знак");
        row("card tab", card, "cmdDigtab", "tab", "следующее поле");
        row("card 7", card, "cmdDig_7", "7", "цифра 7");
        const WindowKind trainer = WindowKind::Trainer;
        row("trainer C", trainer, "calk4", "C", "стереть последний знак");
        row("trainer -", trainer, "calc5", "-", "минус");
        row("trainer .", trainer, "calk2", ".", "десятичная точка");
        row("trainer Enter", trainer, "Command2", "Enter", "проверить ответ");
        row("trainer 0", trainer, "calk1_0", "0", "цифра 0");
        row("right", trainer, "prav", "правильно",
            "рисунок: улыбающийся человечек показывает большой палец — ответ правильный");
        row("wrong", trainer, "neprav", "неправильно",
            "рисунок: грустный человечек держится за голову — ответ неправильный");
        row("grade 2", trainer, "Image1_0", "оценка 2", "рисунок: девочка в большой синей шляпе — оценка «два»");
        row("grade 3", trainer, "Image1_1", "оценка 3", "рисунок: мальчик с торчащими волосами — оценка «три»");
        row("grade 4", trainer, "Image1_2", "оценка 4", "рисунок: рыжий мальчик — оценка «четыре»");
        row("grade 5", trainer, "Image1_3", "оценка 5",
            "рисунок: профессор в очках и шапочке выпускника — оценка «пять»");
        const WindowKind test = WindowKind::Test;
        row("test <", test, "Command1", "<", "предыдущий вопрос");
        row("test >", test, "Command2", ">", "следующий вопрос");
    }

    void meaningOfSignsAndPictures()
    {
        QFETCH(WindowKind, kind);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        shell::Launcher launcher;
        QWidget *window = launcher.open(kind, 1);
        QVERIFY(window);
        auto *widget = window->findChild<QWidget *>(control);
        QVERIFY(widget);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), description);
    }

    // In the review the lights tell which of them is lit, and what that means.
    void lightsInTheReview()
    {
        shell::Launcher launcher;
        QWidget *window = launcher.open(WindowKind::Test, 1);
        QVERIFY(window);
        const testmode::TestVariant &questions = testmode::variantQuestions(1);
        const int wrongAnswer = questions[0].rightAnswer % 3 + 1;
        click(window, qPrintable(QStringLiteral("Option%1").arg(wrongAnswer)));
        click(window, "Command2");
        click(window, qPrintable(QStringLiteral("Option%1").arg(questions[1].rightAnswer)));
        click(window, "Command3");

        QAccessibleInterface *upper = QAccessible::queryAccessibleInterface(child(window, "red"));
        QAccessibleInterface *lower = QAccessible::queryAccessibleInterface(child(window, "green"));
        QVERIFY(upper && lower);
        QCOMPARE(upper->text(QAccessible::Description), QStringLiteral("красный — ответ на этот вопрос неверный"));
        QCOMPARE(lower->text(QAccessible::Description), QStringLiteral("зеленый — ответ на этот вопрос верный"));
        QCOMPARE(upper->text(QAccessible::Name), QStringLiteral("верхний огонек: черный"));
        QCOMPARE(lower->text(QAccessible::Name), QStringLiteral("нижний огонек: зеленый"));
        click(window, "Command1");
        QCOMPARE(upper->text(QAccessible::Name), QStringLiteral("верхний огонек: красный"));
        QCOMPARE(lower->text(QAccessible::Name), QStringLiteral("нижний огонек: черный"));
        QVERIFY(!upper->state().invisible);
    }

    // A label says what it shows now; with nothing to show, what it is for.
    void labelNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fixedName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        const QString purpose = QStringLiteral("время работы");
        QTest::newRow("text") << " 3 мин.  5 сек." << QString() << " 3 мин.  5 сек." << purpose;
        QTest::newRow("digits") << "65%" << QString() << "65%" << purpose;
        QTest::newRow("empty") << QString() << QString() << purpose << QString();
        QTest::newRow("one space") << " " << QString() << purpose << QString();
        QTest::newRow("fixed name") << "=" << "равно" << "равно" << purpose;
    }

    void labelNames()
    {
        QFETCH(QString, text);
        QFETCH(QString, fixedName);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QLabel label;
        label.setAccessibleDescription(QStringLiteral("время работы"));
        label.setAccessibleName(fixedName);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&label);
        QVERIFY(iface);
        label.setText(text); // after the interface exists: it follows the label
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), description);
        QCOMPARE(iface->role(), QAccessible::StaticText);
    }

    // A drop-down list says what it chooses and what is chosen.
    void listNames()
    {
        QComboBox list;
        list.addItems({QStringLiteral(" 1"), QStringLiteral(" 2")});
        list.setCurrentIndex(-1);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&list);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::ComboBox);
        QCOMPARE(iface->text(QAccessible::Name), QString());
        list.setAccessibleName(QStringLiteral("номер карточки"));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("номер карточки"));
        list.setCurrentIndex(1);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("номер карточки: 2"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral(" 2"));

        // Its list of items stays reachable and it opens as before.
        QCOMPARE(iface->childCount(), 1);
        QCOMPARE(iface->child(0)->object(), list.view());
        QCOMPARE(iface->indexOfChild(iface->child(0)), 0);
        list.show();
        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions);
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(list.view()->isVisible());
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!list.view()->isVisible());
    }

    // A light tells its colour.
    void lightNames_data()
    {
        QTest::addColumn<QRgb>("fill");
        QTest::addColumn<QString>("name");
        QTest::newRow("red") << common::colors::red << "верхний огонек: красный";
        QTest::newRow("green") << common::colors::green << "верхний огонек: зеленый";
        QTest::newRow("black") << common::colors::black << "верхний огонек: черный";
        QTest::newRow("another colour") << common::colors::darkBlue << "верхний огонек";
    }

    void lightNames()
    {
        QFETCH(QRgb, fill);
        QFETCH(QString, name);
        gui::CircleShape light;
        light.setAccessibleName(QStringLiteral("верхний огонек"));
        light.setFillColor(QColor(fill));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&light);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Graphic);
        QCOMPARE(iface->text(QAccessible::Name), name);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
