// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "monkey.h"

#include "cards/cardwindow.h"
#include "cards/taskcard.h"
#include "shell/launcher.h"
#include "shell/mainwindow.h"
#include "testmode/testwindow.h"
#include "trainer/trainerwindow.h"
#include "ui/circleshape.h"
#include "ui/lockedfield.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <functional>
#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes(); // the sanitizer's allocator interface
#elif defined(__GLIBC__)
#include <malloc.h>
#endif
#include <random>
#include <vector>

namespace monkey {
namespace {

using trainer::TrainerWindow;
using TState = trainer::TrainerWindow::State;
using CState = cards::CardWindow::State;
using Phase = testmode::TestAttempt::Phase;

constexpr int kCards = 0;
constexpr int kTrainer = 11;
constexpr int kHelp = 12;
constexpr int kAbout = 13;

bool isTest(int slot) { return slot >= 1 && slot <= 10; }
bool asksBeforeClosing(int slot) { return slot <= kTrainer; }

shell::WindowKind kindOf(int slot)
{
    if (slot == kCards)
        return shell::WindowKind::Cards;
    if (isTest(slot))
        return shell::WindowKind::Test;
    if (slot == kTrainer)
        return shell::WindowKind::Trainer;
    return slot == kHelp ? shell::WindowKind::Help : shell::WindowKind::About;
}

int variantOf(int slot) { return isTest(slot) ? slot : 0; }

QString menuItemOf(int slot)
{
    if (slot == kCards)
        return QStringLiteral("mnuKartochki");
    if (isTest(slot))
        return (slot <= 3 ? QStringLiteral("mnuTest%1") : QStringLiteral("mnuText%1")).arg(slot);
    if (slot == kTrainer)
        return QStringLiteral("mnuPrimer");
    return slot == kHelp ? QStringLiteral("mnuHelp") : QStringLiteral("mnuAbout");
}

QString nameOf(int slot)
{
    if (slot == kCards)
        return QStringLiteral("frmKartochka");
    if (isTest(slot))
        return QStringLiteral("frmTest%1").arg(slot);
    if (slot == kTrainer)
        return QStringLiteral("Form1");
    return slot == kHelp ? QStringLiteral("frmHelp") : QStringLiteral("frmabout2");
}

QString closeTitleOf(int slot)
{
    if (slot == kCards)
        return QStringLiteral("Математика 3 класс. Карточки");
    if (isTest(slot))
        return QStringLiteral("Математика 3 класс. Тесты");
    return QStringLiteral("Тренажер");
}

const QString kCloseText = QStringLiteral("Завершить работу с программой?");
const QString kQuitTitle = QStringLiteral("Арифмик. Тренажер для учащихся 3 класса");
const QString kQuitText = QStringLiteral("Вы действительно хотите выйти из программы?");
const QString kNoOperationTitle = QStringLiteral("тренажер");
const QString kNoOperationText = QStringLiteral("выберите хотя бы одно арифметическое действие");
const QString kLimitTitle = QStringLiteral("Тренажер");
const QString kQuestionsOverText = QStringLiteral("вопросы закончились, нажмите кнопку 'Оценить работу'");
const QString kTimeOverText = QStringLiteral("время закончилось, нажмите кнопку 'Оценить работу'");

// The keypad of the cards writes these characters, cmdDig(0) … cmdDig(17).
const QString kKeypadCharacters = QStringLiteral("0123456789():\u00B7-+x=");

const char *trainerStateName(TState state)
{
    const char *names[] = {"Settings", "Ready", "QuestionPending", "LimitReached", "Graded"};
    return names[int(state)];
}

const char *cardStateName(CState state)
{
    const char *names[] = {"NoCard", "InProgress", "Reviewed"};
    return names[int(state)];
}

// " 7": one space, then the digits.
QString spaced(qint64 value) { return QLatin1Char(' ') + QString::number(value); }
QString clockOf(qint64 seconds) { return spaced(seconds / 60) + QStringLiteral(" мин.") + spaced(seconds % 60) + QStringLiteral(" сек."); }

template<typename T = QWidget>
T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("monkey: %s has no %s", qPrintable(window->objectName()), name);
    return found;
}

// The message boxes the program may show, as the monkey saw them.
struct SeenBox {
    int slot = -1; // the window that asked; -1 for the main window
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    bool applicationModal = false;
    bool answeredYes = false;
};

// The state of a window that one event may change, taken before the event.
struct TrainerBefore {
    TState state = TState::Settings;
    bool pending = false;
    int asked = 0;
    int right = 0;
    int questionsLeft = 0;
    int secondsLeft = 0;
    QString entry;
    long long expected = 0;
};
struct CardBefore {
    CState state = CState::NoCard;
    int activeField = 0;
    QString activeText;
    qint64 elapsed = 0;
};
struct TestBefore {
    Phase phase = Phase::Answering;
    int current = 1;
    std::array<int, 10> chosen{};
    qint64 elapsed = 0;
};

// What the monkey knows of one open window: the controls it reads, cached when the window is
// first seen.
struct Tracked {
    QPointer<QWidget> window;
    QPointer<QWidget> snapped; // the window as it was before the event, if it was open then
    QList<QWidget *> all;       // every descendant widget, for the window's fingerprint
    QList<QWidget *> clickable; // buttons, fields, lists, text boxes
    QList<QTimer *> clocks;     // Timer1 / Timer2

    // trainer
    struct {
        QGroupBox *Frame1, *Frame2, *Frame3, *Frame4;
        QCheckBox *Check2, *Check3, *Check4, *ops[4];
        QRadioButton *sizes[3];
        QComboBox *List1, *List2;
        QAbstractButton *Command1, *Command2, *Command3, *Command4, *Command5;
        QAbstractButton *keys[14]; // calk1(0..9), ".", "C", "-", and "Enter" last
        QLabel *Label2, *Label3, *Label6, *Label7, *Label8, *Label10, *Label12, *Label13, *Label14, *sl1Lb, *sl2Lb;
        QLineEdit *resTb, *swTb, *soTb, *otwetTb;
        QWidget *prav, *neprav, *grades[4];
        QTimer *Timer1, *Timer2;
        QMenuBar *menu;
    } t{};
    // cards
    struct {
        QComboBox *cboKart;
        QAbstractButton *cmdChance, *cmdRezult, *backspace, *tab, *keys[18];
        QLineEdit *equations[2];
        QPlainTextEdit *txtZadacha;
        QLabel *lblTop, *lbl7, *lblTime, *lblTime2, *lblball;
        QLabel *expected[14];   // 2..11
        QLabel *verdicts[3];    // lblPravOtvet1..3
        QWidget *solution[18];  // every label that loading hides
        QTimer *Timer1;
    } c{};
    // tests
    struct {
        QAbstractButton *options[3], *Command1, *Command2, *Command3;
        gui::CircleShape *red, *green;
        QLabel *Label1, *Label2, *Label3, *Label4, *lblTime;
        QTimer *Timer1;
    } q{};
    // help
    QPlainTextEdit *helpText = nullptr;
    QString helpContents;

    TrainerBefore tb;
    CardBefore cb;
    TestBefore qb;
};

} // namespace

struct Monkey::Impl {
    explicit Impl(std::uint64_t seed);
    ~Impl();

    // --- randomness -------------------------------------------------------------------------
    std::uint64_t seed;
    std::mt19937_64 rng;
    int pick(int n) { return n <= 1 ? 0 : int(std::uniform_int_distribution<int>(0, n - 1)(rng)); }
    bool chance(int percent) { return pick(100) < percent; }

    // --- the program ------------------------------------------------------------------------
    std::unique_ptr<shell::Launcher> launcher;
    std::unique_ptr<shell::MainWindow> mainWindow;
    int quitsConfirmed = 0;
    std::array<Tracked, windowKinds> tracked;

    // --- message boxes ----------------------------------------------------------------------
    QObject context;
    QTimer boxTimer;
    bool answerYes = false;
    QList<SeenBox> boxes; // seen during the current event
    void pollBox();
    // Runs one action of the pupil, answering every box it brings up through the box itself.
    void act(const std::function<void()> &action);

    // --- the event --------------------------------------------------------------------------
    Figures figures;
    QStringList violations;
    QStringList warnings;
    QString what; // the event being run, for the report
    bool eventFailed = false;
    int flushEvery = 1;
    int paintEvery = 1;
    int current = -1; // the window the pupil works in
    int pickWindow(const QList<int> &open);

    void fail(const QString &rule);
    void expect(bool condition, const char *rule, int slot = -2);
    void expectText(const QString &actual, const QString &wanted, const char *control, int slot);

    QWidget *windowAt(int slot) const { return launcher->window(kindOf(slot), variantOf(slot)); }
    QList<int> openSlots() const;
    Tracked &see(int slot); // the tracked record, refreshed for a new window
    QString fingerprint(int slot);

    void snapshot(int slot);
    void snapshotAll();
    void finishEvent(int targetSlot, const std::function<void()> &extraChecks = {});
    void checkAll(int targetSlot);
    void checkTrainer(int slot, Tracked &k, bool targeted);
    void checkCards(int slot, Tracked &k, bool targeted);
    void checkTest(int slot, Tracked &k, bool targeted);
    void checkBoxes(const std::array<QPointer<QWidget>, windowKinds> &before);
    void checkFresh(int slot);

    // --- what a pupil does ------------------------------------------------------------------
    void openWindow(int slot, int how);
    void closeWindow(int slot, int how);
    void eventOpen();
    void eventClose();
    void eventQuit();
    void eventClick();
    void eventKey();
    void eventPaste();
    void eventTick(bool burst);
    void eventWork();
    void clickWidget(QWidget *widget, QPoint position, int listIndex = -1);
    void closePopups();
    void fireTick(int slot, QTimer *timer);
    QString randomText();

    bool step();
    bool cycle();
    bool closeAll();
    void closeWithYes(int slot, const QString &description);
};

namespace {
Figures *g_figures = nullptr;
QStringList *g_warnings = nullptr;
QtMessageHandler g_previousHandler = nullptr;

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The test library complains about every input event a widget does not take; for a monkey
    // that is the normal case.
    if (message.startsWith(QLatin1String("Mouse event \"")) || message == QLatin1String("Keyboard event not accepted by receiving widget"))
        return;
    // The offscreen platform cannot raise windows or pass size hints on; it says so every time.
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    // Pasted text in scripts that no installed font covers.
    if (message.trimmed().startsWith(QLatin1String("OpenType support missing for")))
        return;
    if (g_figures && type != QtDebugMsg && type != QtInfoMsg) {
        ++g_figures->qtWarnings;
        if (g_warnings->size() < 20)
            g_warnings->append(message);
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}
} // namespace

Monkey::Impl::Impl(std::uint64_t seed_)
    : seed(seed_)
    , rng(seed_)
{
    g_figures = &figures;
    g_warnings = &warnings;
    g_previousHandler = qInstallMessageHandler(messageHandler);

    boxTimer.setInterval(0);
    QObject::connect(&boxTimer, &QTimer::timeout, &context, [this] { pollBox(); });

    launcher = std::make_unique<shell::Launcher>();
    mainWindow = std::make_unique<shell::MainWindow>(launcher.get());
    QObject::connect(mainWindow.get(), &shell::MainWindow::quitConfirmed, &context, [this] { ++quitsConfirmed; });
    mainWindow->show();
    QApplication::setActiveWindow(mainWindow.get());
}

Monkey::Impl::~Impl()
{
    // As at the end of the program: the windows go without being asked.
    mainWindow.reset();
    launcher.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qInstallMessageHandler(g_previousHandler);
    g_figures = nullptr;
    g_warnings = nullptr;
}

void Monkey::Impl::fail(const QString &rule)
{
    eventFailed = true;
    violations.append(QStringLiteral("seed %1, event %2 (%3): %4").arg(seed).arg(figures.events).arg(what, rule));
}

void Monkey::Impl::expect(bool condition, const char *rule, int slot)
{
    if (condition)
        return;
    const QString where = slot >= 0 ? nameOf(slot) + QStringLiteral(": ") : QString();
    fail(where + QString::fromUtf8(rule));
}

void Monkey::Impl::expectText(const QString &actual, const QString &wanted, const char *control, int slot)
{
    if (actual == wanted)
        return;
    fail(QStringLiteral("%1: %2 reads «%3», should read «%4»")
             .arg(nameOf(slot), QString::fromLatin1(control), actual.left(60), wanted.left(60)));
}

// Mostly the window the pupil is working in, now and then another one.
int Monkey::Impl::pickWindow(const QList<int> &open)
{
    const bool stay = chance(85);
    const int other = open[pick(int(open.size()))];
    current = stay && open.contains(current) ? current : other;
    return current;
}

QList<int> Monkey::Impl::openSlots() const
{
    QList<int> out;
    for (int slot = 0; slot < windowKinds; ++slot) {
        if (windowAt(slot))
            out.append(slot);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Message boxes

void Monkey::Impl::pollBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    SeenBox seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton *button : box->buttons())
        seen.buttons.append(button->text());
    if (box->defaultButton())
        seen.defaultButton = box->defaultButton()->text();
    seen.applicationModal = box->windowModality() == Qt::ApplicationModal;
    for (int slot = 0; slot < windowKinds; ++slot) {
        if (box->parentWidget() && box->parentWidget() == tracked[size_t(slot)].window.data())
            seen.slot = slot;
    }

    QAbstractButton *button = box->button(QMessageBox::Ok);
    if (box->button(QMessageBox::Yes)) {
        // One Yes per event at most, decided before the event.
        seen.answeredYes = answerYes;
        button = box->button(answerYes ? QMessageBox::Yes : QMessageBox::No);
        answerYes = false;
    }
    if (!button)
        button = box->buttons().value(0);
    boxes.append(seen);
    ++figures.boxesAnswered;
    if (button)
        QTest::mouseClick(button, Qt::LeftButton);
    else
        box->done(0);
}

void Monkey::Impl::act(const std::function<void()> &action)
{
    boxTimer.start();
    action();
    boxTimer.stop();
}

// ---------------------------------------------------------------------------------------------
// Knowing the windows

Tracked &Monkey::Impl::see(int slot)
{
    Tracked &k = tracked[size_t(slot)];
    QWidget *w = windowAt(slot);
    if (k.window.data() == w)
        return k;
    k = Tracked();
    k.window = w;
    if (!w)
        return k;

    // The form's own controls; the toolkit's inner parts (scroll bars, viewports) lay themselves
    // out lazily and are no part of what the window shows.
    for (QWidget *widget : w->findChildren<QWidget *>()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")))
            k.all.append(widget);
    }
    for (QWidget *widget : std::as_const(k.all)) {
        if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget)
            || qobject_cast<QComboBox *>(widget) || qobject_cast<QPlainTextEdit *>(widget))
            k.clickable.append(widget);
    }
    if (paintEvery != 1) {
        // Nobody looks at the screen: the window stays shown for the program, with every state
        // as it is, but it is drawn only when the monkey samples the painting.
        w->setUpdatesEnabled(false);
    }
    // The clocks are the monkey's: the timers keep running, their timeouts are held back.
    for (QTimer *timer : w->findChildren<QTimer *>()) {
        if (timer->objectName() == QLatin1String("Timer1") || timer->objectName() == QLatin1String("Timer2")) {
            timer->blockSignals(true);
            k.clocks.append(timer);
        }
    }

    if (slot == kTrainer) {
        auto &t = k.t;
        t.Frame1 = child<QGroupBox>(w, "Frame1");
        t.Frame2 = child<QGroupBox>(w, "Frame2");
        t.Frame3 = child<QGroupBox>(w, "Frame3");
        t.Frame4 = child<QGroupBox>(w, "Frame4");
        t.Check2 = child<QCheckBox>(w, "Check2");
        t.Check3 = child<QCheckBox>(w, "Check3");
        t.Check4 = child<QCheckBox>(w, "Check4");
        const char *ops[] = {"clo", "wih", "umn", "del"};
        for (int i = 0; i < 4; ++i)
            t.ops[i] = child<QCheckBox>(w, ops[i]);
        const char *sizes[] = {"h1", "h2", "h3"};
        for (int i = 0; i < 3; ++i)
            t.sizes[i] = child<QRadioButton>(w, sizes[i]);
        t.List1 = child<QComboBox>(w, "List1");
        t.List2 = child<QComboBox>(w, "List2");
        t.Command1 = child<QAbstractButton>(w, "Command1");
        t.Command2 = child<QAbstractButton>(w, "Command2");
        t.Command3 = child<QAbstractButton>(w, "Command3");
        t.Command4 = child<QAbstractButton>(w, "Command4");
        t.Command5 = child<QAbstractButton>(w, "Command5");
        for (int digit = 0; digit < 10; ++digit)
            t.keys[digit] = w->findChild<QAbstractButton *>(QStringLiteral("calk1_%1").arg(digit));
        t.keys[10] = child<QAbstractButton>(w, "calk2");
        t.keys[11] = child<QAbstractButton>(w, "calk4");
        t.keys[12] = child<QAbstractButton>(w, "calc5");
        t.keys[13] = t.Command2;
        for (QAbstractButton *key : t.keys) {
            if (!key)
                qFatal("monkey: a terminal key is missing");
        }
        t.Label2 = child<QLabel>(w, "Label2");
        t.Label3 = child<QLabel>(w, "Label3");
        t.Label6 = child<QLabel>(w, "Label6");
        t.Label7 = child<QLabel>(w, "Label7");
        t.Label8 = child<QLabel>(w, "Label8");
        t.Label10 = child<QLabel>(w, "Label10");
        t.Label12 = child<QLabel>(w, "Label12");
        t.Label13 = child<QLabel>(w, "Label13");
        t.Label14 = child<QLabel>(w, "Label14");
        t.sl1Lb = child<QLabel>(w, "sl1Lb");
        t.sl2Lb = child<QLabel>(w, "sl2Lb");
        t.resTb = child<QLineEdit>(w, "resTb");
        t.swTb = child<QLineEdit>(w, "swTb");
        t.soTb = child<QLineEdit>(w, "soTb");
        t.otwetTb = child<QLineEdit>(w, "otwetTb");
        t.prav = child(w, "prav");
        t.neprav = child(w, "neprav");
        for (int i = 0; i < 4; ++i)
            t.grades[i] = w->findChild<QWidget *>(QStringLiteral("Image1_%1").arg(i));
        t.Timer1 = child<QTimer>(w, "Timer1");
        t.Timer2 = child<QTimer>(w, "Timer2");
        t.menu = static_cast<QMainWindow *>(w)->menuBar();
    } else if (slot == kCards) {
        auto &c = k.c;
        c.cboKart = child<QComboBox>(w, "cboKart");
        c.cmdChance = child<QAbstractButton>(w, "cmdChance");
        c.cmdRezult = child<QAbstractButton>(w, "cmdRezult");
        c.backspace = child<QAbstractButton>(w, "cmdDigbackspace");
        c.tab = child<QAbstractButton>(w, "cmdDigtab");
        for (int i = 0; i < 18; ++i) {
            c.keys[i] = w->findChild<QAbstractButton *>(QStringLiteral("cmdDig_%1").arg(i));
            if (!c.keys[i])
                qFatal("monkey: a keypad key is missing");
        }
        c.equations[0] = child<QLineEdit>(w, "txtUravnenie1");
        c.equations[1] = child<QLineEdit>(w, "txtUravnenie2");
        c.txtZadacha = child<QPlainTextEdit>(w, "txtZadacha");
        c.lblTop = child<QLabel>(w, "lblTop");
        c.lbl7 = child<QLabel>(w, "lbl7");
        c.lblTime = child<QLabel>(w, "lblTime");
        c.lblTime2 = child<QLabel>(w, "lblTime2");
        c.lblball = child<QLabel>(w, "lblball");
        const char *expected[] = {"lblRechenie11", "lblRechenie12", "lblRechenie13", "lblOtvet1", "lblProverka1",
                                  "lblRechenie21", "lblRechenie22", "lblRechenie23", "lblOtvet2", "lblProverka2"};
        for (int number = 2; number <= 11; ++number)
            c.expected[number] = child<QLabel>(w, expected[number - 2]);
        const char *verdicts[] = {"lblPravOtvet1", "lblPravOtvet2", "lblPravOtvet3"};
        for (int i = 0; i < 3; ++i)
            c.verdicts[i] = child<QLabel>(w, verdicts[i]);
        const char *solution[] = {"lblUravnenie1", "lblRechenie11", "lblRechenie12", "lblRechenie13", "lblOtvet1",
                                  "lblProverka1", "lblUravnenie2", "lblRechenie21", "lblRechenie22", "lblRechenie23",
                                  "lblOtvet2", "lblProverka2", "lblOtvet3", "lblOtvetur1", "lblOtvetUr2",
                                  "lblPravOtvet1", "lblPravOtvet2", "lblPravOtvet3"};
        for (int i = 0; i < 18; ++i)
            c.solution[i] = child(w, solution[i]);
        c.Timer1 = child<QTimer>(w, "Timer1");
    } else if (isTest(slot)) {
        auto &q = k.q;
        q.options[0] = child<QAbstractButton>(w, "Option1");
        q.options[1] = child<QAbstractButton>(w, "Option2");
        q.options[2] = child<QAbstractButton>(w, "Option3");
        q.Command1 = child<QAbstractButton>(w, "Command1");
        q.Command2 = child<QAbstractButton>(w, "Command2");
        q.Command3 = child<QAbstractButton>(w, "Command3");
        q.red = child<gui::CircleShape>(w, "red");
        q.green = child<gui::CircleShape>(w, "green");
        q.Label1 = child<QLabel>(w, "Label1");
        q.Label2 = child<QLabel>(w, "Label2");
        q.Label3 = child<QLabel>(w, "Label3");
        q.Label4 = child<QLabel>(w, "Label4");
        q.lblTime = child<QLabel>(w, "lblTime");
        q.Timer1 = child<QTimer>(w, "Timer1");
    } else if (slot == kHelp) {
        k.helpText = child<QPlainTextEdit>(w, "Text1");
        k.helpContents = k.helpText->toPlainText();
    }
    return k;
}

// Everything a pupil can see of a window and its state: equal fingerprints, unchanged window.
QString Monkey::Impl::fingerprint(int slot)
{
    Tracked &k = see(slot);
    QString out;
    if (!k.window)
        return out;
    out.reserve(4096);
    for (QWidget *widget : std::as_const(k.all)) {
        out += QLatin1Char(widget->isEnabled() ? 'E' : 'e');
        out += QLatin1Char(widget->isVisibleTo(k.window) ? 'V' : 'v');
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            out += label->text();
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            out += edit->text();
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            out += QLatin1Char(button->isChecked() ? 'X' : 'o');
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            out += QString::number(combo->currentIndex());
        } else if (auto *box = qobject_cast<QGroupBox *>(widget)) {
            out += box->title();
        } else if (auto *circle = qobject_cast<gui::CircleShape *>(widget)) {
            out += circle->fillColor().name();
        }
        out += QLatin1Char('|');
    }
    for (QTimer *timer : std::as_const(k.clocks))
        out += QLatin1Char(timer->isActive() ? 'T' : 't');
    if (auto *t = qobject_cast<TrainerWindow *>(k.window)) {
        out += QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
                   .arg(int(t->state()))
                   .arg(t->askedCount())
                   .arg(t->rightAnswers())
                   .arg(t->questionsLeft())
                   .arg(t->secondsLeft())
                   .arg(t->questionPending())
                   .arg(t->question().expectedAnswer());
    } else if (auto *c = qobject_cast<cards::CardWindow *>(k.window)) {
        out += QStringLiteral("%1/%2/%3").arg(int(c->state())).arg(c->activeField()).arg(c->elapsedSeconds());
        out += k.c.txtZadacha->toPlainText();
    } else if (auto *q = qobject_cast<testmode::TestWindow *>(k.window)) {
        const testmode::TestAttempt &a = q->attempt();
        out += QStringLiteral("%1/%2/%3/").arg(int(a.phase())).arg(a.currentNumber()).arg(a.elapsedSeconds());
        for (int n = 1; n <= 10; ++n)
            out += QString::number(a.chosenAnswer(n));
    } else if (k.helpText) {
        out += k.helpText->toPlainText();
    }
    return out;
}

void Monkey::Impl::snapshot(int slot)
{
    Tracked &k = see(slot);
    k.snapped = k.window;
    if (auto *t = qobject_cast<TrainerWindow *>(k.window)) {
        k.tb.state = t->state();
        k.tb.pending = t->questionPending();
        k.tb.asked = t->askedCount();
        k.tb.right = t->rightAnswers();
        k.tb.questionsLeft = t->questionsLeft();
        k.tb.secondsLeft = t->secondsLeft();
        k.tb.entry = k.t.resTb->text();
        k.tb.expected = t->question().expectedAnswer();
    } else if (auto *c = qobject_cast<cards::CardWindow *>(k.window)) {
        k.cb.state = c->state();
        k.cb.activeField = c->activeField();
        QLineEdit *field = c->field(c->activeField());
        k.cb.activeText = field ? field->text() : QString();
        k.cb.elapsed = c->elapsedSeconds();
    } else if (auto *q = qobject_cast<testmode::TestWindow *>(k.window)) {
        const testmode::TestAttempt &a = q->attempt();
        k.qb.phase = a.phase();
        k.qb.current = a.currentNumber();
        for (int n = 1; n <= 10; ++n)
            k.qb.chosen[size_t(n - 1)] = a.chosenAnswer(n);
        k.qb.elapsed = a.elapsedSeconds();
    }
}

void Monkey::Impl::snapshotAll()
{
    for (int slot = 0; slot < windowKinds; ++slot) {
        if (windowAt(slot))
            snapshot(slot);
    }
}

// ---------------------------------------------------------------------------------------------
// The checks

namespace {

// The pupil's entry read as the trainer reads it, compared with a whole answer: a leading minus,
// digits, at most one decimal point; reading stops at the first character that does not fit.
// An entry without a digit ("", "-", "-.") is no answer and equals nothing.
bool entryEquals(const QString &entry, long long answer)
{
    if (entry.isEmpty())
        return false;
    int i = 0;
    bool negative = false;
    if (i < entry.size() && entry[i] == u'-') {
        negative = true;
        ++i;
    }
    long long whole = 0;
    bool digits = false;
    while (i < entry.size() && entry[i].isDigit()) {
        whole = whole * 10 + entry[i].digitValue();
        digits = true;
        ++i;
    }
    bool fractionZero = true;
    if (i < entry.size() && entry[i] == u'.') {
        ++i;
        while (i < entry.size() && entry[i].isDigit()) {
            digits = true;
            if (entry[i] != u'0')
                fractionZero = false;
            ++i;
        }
    }
    if (!digits)
        return false;
    if (!fractionZero)
        return false;
    return (negative ? -whole : whole) == answer;
}

// 100 · right / total, halves to the even neighbour, in whole numbers.
int percentOf(int right, int total)
{
    const long long scaled = 100LL * right;
    long long quotient = scaled / total;
    const long long twiceRemainder = 2 * (scaled % total);
    if (twiceRemainder > total || (twiceRemainder == total && quotient % 2 == 1))
        ++quotient;
    return int(quotient);
}

} // namespace

void Monkey::Impl::checkTrainer(int slot, Tracked &k, bool targeted)
{
    auto *w = static_cast<TrainerWindow *>(k.window.data());
    auto &t = k.t;
    const TState s = w->state();
    const bool pending = w->questionPending();
    const bool timed = t.Check4->isChecked();
    const int asked = w->askedCount();
    const int right = w->rightAnswers();
    ++figures.trainerStates[size_t(s)];

    // The state table.
    expect(t.Frame3->isEnabled() == (s == TState::Settings), "the settings respond exactly in Settings", slot);
    expect(t.Command5->isEnabled() == (s == TState::Settings), "\"Старт\" responds exactly in Settings", slot);
    expect(t.Command1->isEnabled() == (s == TState::Ready), "\"Задать вопрос\" responds exactly in Ready", slot);
    if (s == TState::QuestionPending)
        expect(pending, "a question is pending in QuestionPending", slot);
    if (s == TState::Settings || s == TState::Ready || s == TState::Graded)
        expect(!pending, "no question is pending in Settings, Ready or Graded", slot);
    const bool terminal = s == TState::QuestionPending || (s == TState::LimitReached && pending);
    for (QAbstractButton *key : t.keys) {
        if (key->isEnabled() != terminal) {
            fail(QStringLiteral("%1: terminal key %2 is %3 in state %4 (pending %5)")
                     .arg(nameOf(slot), key->objectName(), key->isEnabled() ? "enabled" : "disabled")
                     .arg(QLatin1String(trainerStateName(s)))
                     .arg(pending));
            break;
        }
    }
    const bool grade = (s == TState::Ready && asked > 0) || (s == TState::LimitReached && !pending) || s == TState::Graded;
    if (t.Command3->isEnabled() != grade)
        fail(QStringLiteral("%1: \"Оценить работу\" is %2 in state %3 with %4 asked, pending %5")
                 .arg(nameOf(slot), t.Command3->isEnabled() ? "enabled" : "disabled")
                 .arg(QLatin1String(trainerStateName(s)))
                 .arg(asked)
                 .arg(pending));
    expect(t.Command4->isVisibleTo(w) == (s == TState::Graded), "\"Начать заново\" is shown exactly in Graded", slot);
    expect(t.Frame4->isEnabledTo(t.Frame3) == timed, "the time limit lists respond exactly while \"на время\" is checked", slot);
    expect(t.Label3->isVisibleTo(w) == t.Check2->isChecked(), "the date shows exactly while \"дата\" is checked", slot);
    expect(t.Label6->isVisibleTo(w) == t.Check3->isChecked(), "the clock shows exactly while \"время\" is checked", slot);
    // Their caption until the first tick, then the date and the time written the Russian way.
    static const QRegularExpression dateText(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"));
    static const QRegularExpression timeText(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    if (t.Label3->text() != QStringLiteral("Дата") && !dateText.match(t.Label3->text()).hasMatch())
        fail(QStringLiteral("%1: Label3 reads «%2»").arg(nameOf(slot), t.Label3->text()));
    if (t.Label6->text() != QStringLiteral("время") && !timeText.match(t.Label6->text()).hasMatch())
        fail(QStringLiteral("%1: Label6 reads «%2»").arg(nameOf(slot), t.Label6->text()));
    const bool timedLabels = s != TState::Settings && timed;
    for (QLabel *label : {t.Label10, t.Label12, t.Label13, t.Label14})
        expect(label->isVisibleTo(w) == timedLabels, "the four labels of the limit show exactly in a started timed exercise", slot);
    expect(t.Timer1->isActive(), "Timer1 runs as long as the window is open", slot);
    const bool countdown = (s == TState::Ready || s == TState::QuestionPending || s == TState::LimitReached) && timed
        && w->secondsLeft() > 0;
    expect(t.Timer2->isActive() == countdown, "Timer2 runs exactly while a timed exercise has time left and is not graded", slot);

    // Bounds of the counters.
    expect(right >= 0 && asked >= right, "0 <= rightAnswers <= askedCount", slot);
    expect(w->questionsLeft() >= 0, "questionsLeft >= 0", slot);
    expect(w->secondsLeft() >= 0, "secondsLeft >= 0", slot);
    const QStringList questionChoices{"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "55", "60"};
    const QStringList minuteChoices{"1", "5", "10", "15", "20", "25", "30", "35", "40", "45"};
    expect(questionChoices.contains(t.List1->currentText()), "List1 holds one of its items", slot);
    expect(minuteChoices.contains(t.List2->currentText()), "List2 holds one of its items", slot);
    if (timedLabels) {
        expect(asked + w->questionsLeft() == t.List1->currentText().toInt(),
               "askedCount + questionsLeft is the number of questions chosen", slot);
        expect(w->secondsLeft() <= t.List2->currentText().toInt() * 60, "secondsLeft stays within the chosen minutes", slot);
        expectText(t.Label13->text(), QString::number(w->questionsLeft()), "Label13", slot);
        expectText(t.Label14->text(), QString::number(w->secondsLeft()), "Label14", slot);
    }
    if (s == TState::Ready && timed)
        expect(w->questionsLeft() > 0 && w->secondsLeft() > 0, "Ready in a timed exercise has questions and time left", slot);
    if (s == TState::LimitReached)
        expect(timed && (w->questionsLeft() == 0 || w->secondsLeft() == 0), "LimitReached only when a limit is reached", slot);
    if (s == TState::QuestionPending && timed)
        expect(w->secondsLeft() > 0, "QuestionPending in a timed exercise has time left", slot);

    // What the window shows of them.
    expectText(t.swTb->text(), QString::number(asked - (pending ? 1 : 0)), "swTb", slot);
    expectText(t.soTb->text(), QString::number(right), "soTb", slot);
    expectText(t.Frame1->title(), asked == 0 ? QStringLiteral("вопрос") : QStringLiteral("вопрос ") + spaced(asked), "Frame1", slot);

    // The entry: at most 11 characters of digits, "." and a leading "-"; empty unless pending.
    const QString entry = t.resTb->text();
    bool alphabet = entry.size() <= 11;
    for (int i = 0; i < entry.size(); ++i) {
        const QChar ch = entry[i];
        if (!(ch.isDigit() && ch.unicode() < 128) && ch != u'.' && !(ch == u'-' && i == 0))
            alphabet = false;
    }
    if (!alphabet)
        fail(QStringLiteral("%1: resTb holds «%2»").arg(nameOf(slot), entry.left(40)));
    if (!pending)
        expect(entry.isEmpty(), "the entry is empty while no question is pending", slot);
    expect(gui::isKeyboardLocked(t.resTb), "resTb stays locked for the physical keyboard", slot);

    // The question line.
    const QStringList signs{"+", "-", "\u00B7", ":"};
    if (pending) {
        const trainer::Question &question = w->question();
        expectText(t.sl1Lb->text(), spaced(question.leftNumber()), "sl1Lb", slot);
        expectText(t.sl2Lb->text(), spaced(question.rightNumber()), "sl2Lb", slot);
        expectText(t.Label2->text(), question.sign(), "Label2", slot);
        expect(question.expectedAnswer() >= 0, "the answer of a question is never negative", slot);
    } else {
        expect(t.sl1Lb->text().isEmpty() && t.sl2Lb->text().isEmpty(), "the numbers are gone once the answer is judged", slot);
    }
    expect(t.Label2->text().isEmpty() || signs.contains(t.Label2->text()), "Label2 holds a sign or nothing", slot);

    // The verdict and the grade.
    const QString verdict = t.otwetTb->text();
    expect(verdict.isEmpty() || verdict == QStringLiteral("Правильно!") || verdict == QStringLiteral("Неправильно!"),
           "otwetTb holds a verdict or nothing", slot);
    expect(t.prav->isVisibleTo(w) == (verdict == QStringLiteral("Правильно!")), "prav shows exactly with \"Правильно!\"", slot);
    expect(t.neprav->isVisibleTo(w) == (verdict == QStringLiteral("Неправильно!")), "neprav shows exactly with \"Неправильно!\"", slot);
    const QStringList phrases{"ПОПРОБУЙ ЕЩЕ!", "МОЖНО ЛУЧШЕ!", "ХОРОШАЯ РАБОТА!", "ОТЛИЧНАЯ РАБОТА!"};
    const int phrase = phrases.indexOf(t.Label7->text());
    expect(t.Label7->text().isEmpty() || phrase >= 0, "Label7 holds a grade phrase or nothing", slot);
    for (int i = 0; i < 4; ++i)
        expect(t.grades[i]->isVisibleTo(w) == (i == phrase), "exactly the grade's picture shows", slot);
    const QString percentText = t.Label8->text();
    if (percentText.isEmpty()) {
        expect(phrase < 0, "the percentage and the phrase come together", slot);
    } else {
        bool ok = false;
        const int percent = percentText.mid(1, percentText.size() - 3).toInt(&ok);
        expect(ok && percentText.startsWith(QLatin1Char(' ')) && percentText.endsWith(QLatin1String(" %")) && percent >= 0
                   && percent <= 100,
               "Label8 reads \" N %\" with N from 0 to 100", slot);
        expect(phrase >= 0, "the percentage and the phrase come together", slot);
    }
    if (s == TState::Graded) {
        const int total = timed ? t.List1->currentText().toInt() : asked;
        const int percent = percentOf(right, total);
        expectText(percentText, spaced(percent) + QStringLiteral(" %"), "Label8", slot);
        const int mark = 10 * right >= 9 * total ? 3 : 10 * right >= 7 * total ? 2 : 2 * right >= total ? 1 : 0;
        expectText(t.Label7->text(), phrases[mark], "Label7", slot);
    }

    // What the event may have done.
    if (!targeted)
        return;
    const TrainerBefore &b = k.tb;
    static const bool moves[5][5] = {
        // to: Settings Ready Pending Limit Graded
        {true, true, false, false, false},  // from Settings
        {false, true, true, true, true},    // from Ready
        {false, true, true, true, false},   // from QuestionPending
        {false, false, false, true, true},  // from LimitReached
        {true, false, false, false, true},  // from Graded
    };
    if (!moves[int(b.state)][int(s)])
        fail(QStringLiteral("%1: moved from state %2 to %3").arg(nameOf(slot)).arg(QLatin1String(trainerStateName(b.state)), QLatin1String(trainerStateName(s))));
    const bool restarted = b.state == TState::Graded && s == TState::Settings;
    if (restarted) {
        expect(asked == 0 && right == 0, "\"Начать заново\" sets both counters to 0", slot);
        expectText(t.List1->currentText(), QStringLiteral("10"), "List1", slot);
        expectText(t.List2->currentText(), QStringLiteral("5"), "List2", slot);
    } else {
        expect(asked == b.asked || (asked == b.asked + 1 && !b.pending && pending), "askedCount grows by one per question", slot);
        if (b.pending && !pending) {
            const bool judgedRight = entryEquals(b.entry, b.expected);
            expect(right == b.right + (judgedRight ? 1 : 0),
                   "\"Enter\" counts the answer right exactly when the entry is the expected number", slot);
            expectText(verdict, judgedRight ? QStringLiteral("Правильно!") : QStringLiteral("Неправильно!"), "otwetTb", slot);
        } else
            expect(right == b.right, "rightAnswers changes only when an answer is judged", slot);
    }
    if (b.pending && pending) {
        // The terminal keys work at the end of the entry.
        const QString &before = b.entry;
        const bool same = entry == before;
        const bool digit = entry.size() == before.size() + 1 && entry.startsWith(before) && entry.back().isDigit() && before.size() <= 9;
        const bool point = (before.isEmpty() && entry == QLatin1String("0."))
            || (!before.isEmpty() && !before.endsWith(QLatin1Char('.')) && entry == before + QLatin1Char('.'));
        const bool clear = !before.isEmpty() && entry == before.chopped(1);
        const bool minus = before.isEmpty() && entry == QLatin1String("-");
        if (!(same || digit || point || clear || minus))
            fail(QStringLiteral("%1: the entry went from «%2» to «%3»").arg(nameOf(slot), before, entry));
    }
}

void Monkey::Impl::checkCards(int slot, Tracked &k, bool targeted)
{
    auto *w = static_cast<cards::CardWindow *>(k.window.data());
    auto &c = k.c;
    const CState s = w->state();
    const bool working = s == CState::InProgress;
    const bool choosing = !working;
    ++figures.cardStates[size_t(s)];

    // The state table.
    expect(c.cboKart->isVisibleTo(w) == choosing && c.cmdChance->isVisibleTo(w) == choosing,
           "the selector and \"Карточка\" show exactly when no card is in progress", slot);
    expect(c.lblTop->isVisibleTo(w) == (s == CState::NoCard), "the instruction line shows exactly before the first card", slot);
    expect(c.lbl7->isVisibleTo(w) == (s != CState::NoCard), "the card number shows once a card is loaded", slot);
    expect(c.equations[0]->isEnabled() == working && c.equations[1]->isEnabled() == working,
           "the equation boxes are enabled exactly while a card is in progress", slot);
    for (int number = 2; number <= 12; ++number) {
        if (w->field(number)->isEnabled() != working) {
            fail(QStringLiteral("%1: field %2 is %3 in state %4")
                     .arg(nameOf(slot))
                     .arg(number)
                     .arg(working ? "disabled" : "enabled")
                     .arg(QLatin1String(cardStateName(s))));
            break;
        }
    }
    expect(w->field(13)->isEnabled() && c.txtZadacha->isEnabled(), "the scratch line and the problem box are never disabled", slot);
    bool keysRight = c.cmdRezult->isEnabled() == working && c.backspace->isEnabled() == working && c.tab->isEnabled() == working;
    for (QAbstractButton *key : c.keys)
        keysRight = keysRight && key->isEnabled() == working;
    expect(keysRight, "the keypad, \"C\", \"tab\" and \"Проверка\" respond exactly while a card is in progress", slot);
    expect(c.Timer1->isActive() == working, "the work clock runs exactly while a card is in progress", slot);

    // The fields and their bounds.
    const int field = w->activeField();
    if (s == CState::NoCard)
        expect(field == 0 || field == 13, "activeField is 0 before a card, or 13 after a click on the scratch line", slot);
    else
        expect(field >= 2 && field <= 13, "activeField is 2..13 once a card is loaded", slot);
    for (int number = 2; number <= 13; ++number) {
        const QString text = w->field(number)->text();
        const int limit = number == 12 ? 5 : number == 13 ? -1 : 17;
        if (limit >= 0 && text.size() > limit)
            fail(QStringLiteral("%1: field %2 holds %3 characters").arg(nameOf(slot)).arg(number).arg(text.size()));
        if (number != 5) {
            for (QChar ch : text) {
                if (!kKeypadCharacters.contains(ch)) {
                    fail(QStringLiteral("%1: field %2 holds «%3», which the keypad cannot write")
                             .arg(nameOf(slot))
                             .arg(number)
                             .arg(text.left(40)));
                    break;
                }
            }
        }
        if (s == CState::NoCard && number <= 12)
            expect(text.isEmpty(), "the fields are empty before a card is loaded", slot);
    }
    expect(c.equations[0]->text().size() <= 17 && c.equations[1]->text().size() <= 17, "an equation holds at most 17 characters", slot);
    for (int number = 2; number <= 13; ++number) {
        if (number != 5 && !gui::isKeyboardLocked(w->field(number)))
            fail(QStringLiteral("%1: field %2 takes the physical keyboard").arg(nameOf(slot)).arg(number));
    }
    expect(!gui::isKeyboardLocked(w->field(5)), "txtOtvet1 takes the physical keyboard", slot);

    // The labels of each state.
    const QString score = c.lblball->text();
    const QStringList scores{"100%", "65%", "35%", "0%"};
    switch (s) {
    case CState::NoCard:
        expect(w->elapsedSeconds() == 0, "the clock stands at 0 before a card", slot);
        // The form's one space before the first check; uic writes it as an empty text.
        expect(score == QLatin1String(" ") || score.isEmpty(), "lblball is blank before the first card", slot);
        expect(c.lblTime2->text() == QLatin1String(" ") || c.lblTime2->text().isEmpty(), "lblTime2 is blank before the first card", slot);
        expectText(c.lblTime->text(), QString(), "lblTime", slot);
        expect(c.equations[0]->text().isEmpty(), "no equation before a card", slot);
        for (QWidget *label : c.solution)
            expect(!label->isVisibleTo(w), "no solution label shows before a card", slot);
        break;
    case CState::InProgress:
        expectText(score, QString(), "lblball", slot);
        expectText(c.lblTime2->text(), QString(), "lblTime2", slot);
        expectText(c.lblTime->text(), w->elapsedSeconds() == 0 ? QString() : clockOf(w->elapsedSeconds()), "lblTime", slot);
        for (QWidget *label : c.solution) {
            if (label->isVisibleTo(w)) {
                fail(QStringLiteral("%1: %2 shows while the card is in progress").arg(nameOf(slot), label->objectName()));
                break;
            }
        }
        break;
    case CState::Reviewed: {
        expectText(c.lblTime->text(), QString(), "lblTime", slot);
        expectText(c.lblTime2->text(), QStringLiteral("выполнено за ") + clockOf(w->elapsedSeconds()), "lblTime2", slot);
        for (QWidget *label : c.solution) {
            if (!label->isVisibleTo(w)) {
                fail(QStringLiteral("%1: %2 is hidden after the check").arg(nameOf(slot), label->objectName()));
                break;
            }
        }
        // The score follows from the three answers, which stay in the disabled fields.
        const QString cardText = c.lbl7->text();
        const int card = cardText.mid(cardText.lastIndexOf(QLatin1Char(' ')) + 1).toInt();
        expect(card >= cards::firstCard && card <= cards::lastCard, "lbl7 names a card from 1 to 100", slot);
        if (card >= cards::firstCard && card <= cards::lastCard) {
            const cards::TaskCard &task = cards::cardBank(card);
            const bool right1 = w->field(5)->text() == task.answer1;
            const bool right2 = w->field(10)->text() == task.answer2;
            const bool right3 = w->field(12)->text() == task.problemAnswer;
            expectText(score, scores[3 - (int(right1) + int(right2) + int(right3))], "lblball", slot);
            const bool rights[] = {right1, right2, right3};
            for (int i = 0; i < 3; ++i)
                expectText(c.verdicts[i]->text(), rights[i] ? QStringLiteral("правильно") : QStringLiteral("неправильно"),
                           "a verdict label", slot);
            for (int number = 2; number <= 11; ++number) {
                const QColor colour = c.expected[number]->palette().color(QPalette::WindowText);
                const bool same = w->field(number)->text() == c.expected[number]->text();
                if (colour != (same ? QColor(0, 255, 0) : QColor(255, 0, 0)))
                    fail(QStringLiteral("%1: the expected line of field %2 is coloured %3").arg(nameOf(slot)).arg(number).arg(colour.name()));
            }
        }
        break;
    }
    }
    if (s != CState::NoCard) {
        const QString cardText = c.lbl7->text();
        const int card = cardText.mid(QStringLiteral("карточка № ").size()).toInt();
        expect(cardText.startsWith(QStringLiteral("карточка № ")) && card >= 1 && card <= 100,
               "lbl7 reads «карточка № N» with N from 1 to 100", slot);
    }

    if (!targeted)
        return;
    const CardBefore &b = k.cb;
    const bool moved = b.state != s;
    if (moved && !((b.state != CState::InProgress && s == CState::InProgress) || (b.state == CState::InProgress && s == CState::Reviewed)))
        fail(QStringLiteral("%1: moved from state %2 to %3").arg(nameOf(slot)).arg(QLatin1String(cardStateName(b.state)), QLatin1String(cardStateName(s))));
    if (b.state != CState::InProgress && s == CState::InProgress) {
        expect(w->elapsedSeconds() == 0 && field == 2, "loading a card starts the clock at 0 in field 2", slot);
        for (int number = 2; number <= 13; ++number)
            expect(w->field(number)->text().isEmpty(), "loading a card empties every field", slot);
    } else {
        expect(w->elapsedSeconds() == b.elapsed || w->elapsedSeconds() == b.elapsed + 1, "the clock only counts up by seconds", slot);
    }
}

void Monkey::Impl::checkTest(int slot, Tracked &k, bool targeted)
{
    auto *w = static_cast<testmode::TestWindow *>(k.window.data());
    auto &q = k.q;
    const testmode::TestAttempt &a = w->attempt();
    const bool answering = a.phase() == Phase::Answering;
    const int current = a.currentNumber();
    ++figures.testPhases[answering ? 0 : 1];

    // The state table.
    expect(current >= 1 && current <= 10, "currentQuestion is 1..10", slot);
    bool options = true;
    for (QAbstractButton *option : q.options)
        options = options && option->isEnabled() == answering;
    expect(options, "the answer buttons respond exactly while answering", slot);
    expect(q.Command3->isEnabled() == answering, "\"Проверить тест\" responds exactly while answering", slot);
    expect(q.Command1->isEnabled() == (current > 1), "\"<\" is enabled except on question 1", slot);
    expect(q.Command2->isEnabled() == (current < 10), "\">\" is enabled except on question 10", slot);
    expect(q.red->isVisibleTo(w) == !answering && q.green->isVisibleTo(w) == !answering, "the lights show exactly after the check", slot);
    expect(q.Timer1->isActive() == answering, "the clock runs exactly while answering", slot);

    // What the window shows.
    expectText(q.Label2->text(), QStringLiteral("Вопрос ") + spaced(current), "Label2", slot);
    int checked = 0;
    for (int i = 0; i < 3; ++i) {
        if (q.options[i]->isChecked()) {
            ++checked;
            expect(a.chosenAnswer(current) == i + 1, "the selected answer button is the answer chosen for the question", slot);
        }
    }
    expect(checked == (a.chosenAnswer(current) == testmode::TestAttempt::noAnswer ? 0 : 1),
           "one answer button is selected for an answered question, none for an unanswered one", slot);
    int rightCount = 0;
    for (int n = 1; n <= 10; ++n) {
        const int chosen = a.chosenAnswer(n);
        expect(chosen >= 0 && chosen <= 3, "every chosen answer is 1..3 or none", slot);
        const bool right = chosen != testmode::TestAttempt::noAnswer && chosen == a.question(n).rightAnswer;
        expect(a.isRight(n) == right, "a question is right exactly when its chosen answer is the right one", slot);
        rightCount += right;
    }
    if (answering) {
        expect(q.Label3->text().isEmpty() && q.Label4->text().isEmpty(), "no result while answering", slot);
        expectText(q.lblTime->text(), a.elapsedSeconds() == 0 ? QString() : clockOf(a.elapsedSeconds()), "lblTime", slot);
    } else {
        expectText(q.Label3->text(), QStringLiteral("Правильных ответов - ") + spaced(rightCount) + QStringLiteral(" из 10"), "Label3", slot);
        expectText(q.Label4->text(), QStringLiteral("РЕШЕНО ") + spaced(10 * rightCount) + QStringLiteral(" %"), "Label4", slot);
        const bool right = a.isRight(current);
        expect(q.green->fillColor() == (right ? QColor(0, 255, 0) : QColor(0, 0, 0))
                   && q.red->fillColor() == (right ? QColor(0, 0, 0) : QColor(255, 0, 0)),
               "after the check one light is lit for the shown question, the other is black", slot);
    }

    if (!targeted)
        return;
    const TestBefore &b = k.qb;
    expect(!(b.phase == Phase::Reviewed && answering), "nothing leads back from the review", slot);
    expect(std::abs(current - b.current) <= 1, "one step moves by one question", slot);
    for (int n = 1; n <= 10; ++n) {
        if (a.chosenAnswer(n) != b.chosen[size_t(n - 1)]) {
            expect(b.phase == Phase::Answering && n == b.current && current == b.current,
                   "only the shown question's answer changes, and only while answering", slot);
            expect(a.chosenAnswer(n) != testmode::TestAttempt::noAnswer, "a chosen answer is never taken back", slot);
        }
    }
    expect(a.elapsedSeconds() == b.elapsed || (a.elapsedSeconds() == b.elapsed + 1 && b.phase == Phase::Answering),
           "the clock counts up by seconds while answering only", slot);
}

// Every box must be one the program asks, under the right title, and its answer must be obeyed.
void Monkey::Impl::checkBoxes(const std::array<QPointer<QWidget>, windowKinds> &before)
{
    int yesToQuit = 0;
    for (const SeenBox &box : std::as_const(boxes)) {
        const QString where = box.slot >= 0 ? nameOf(box.slot) : QStringLiteral("frmMain");
        if (box.icon != QMessageBox::Warning || !box.applicationModal)
            fail(where + QStringLiteral(": a box without the warning icon or not modal for the program"));
        const bool yesNo = box.buttons == QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}
            && box.defaultButton == QStringLiteral("Да");
        const bool ok = box.buttons == QStringList{QStringLiteral("OK")};
        if (box.slot < 0) {
            if (!(yesNo && box.title == kQuitTitle && box.text == kQuitText))
                fail(QStringLiteral("frmMain: unexpected box «%1» «%2»").arg(box.title, box.text));
            yesToQuit += box.answeredYes;
            continue;
        }
        if (box.text == kCloseText) {
            if (!(yesNo && asksBeforeClosing(box.slot) && box.title == closeTitleOf(box.slot)))
                fail(QStringLiteral("%1: a close question under «%2» with the buttons %3, default %4")
                         .arg(where, box.title, box.buttons.join(QLatin1Char('/')), box.defaultButton));
            const bool gone = !windowAt(box.slot) || windowAt(box.slot) != before[size_t(box.slot)].data();
            if (box.answeredYes != gone)
                fail(QStringLiteral("%1: answered %2 to the close question, yet the window %3")
                         .arg(where, box.answeredYes ? "Yes" : "No", gone ? "closed" : "stayed"));
            continue;
        }
        const bool trainerMessage = box.slot == kTrainer && ok
            && ((box.title == kNoOperationTitle && box.text == kNoOperationText)
                || (box.title == kLimitTitle && (box.text == kQuestionsOverText || box.text == kTimeOverText)));
        if (!trainerMessage)
            fail(QStringLiteral("%1: unexpected box «%2» «%3»").arg(where, box.title, box.text));
    }
    if (quitsConfirmed != yesToQuit)
        fail(QStringLiteral("the quit question was answered Yes %1 times but confirmed %2 times").arg(yesToQuit).arg(quitsConfirmed));
    quitsConfirmed = 0;

    // The trainer's messages come exactly when their conditions are met.
    Tracked &k = tracked[size_t(kTrainer)];
    auto *t = qobject_cast<TrainerWindow *>(k.window.data());
    if (!t || before[size_t(kTrainer)].data() != t)
        return;
    const auto seen = [this](const QString &text) {
        return std::count_if(boxes.begin(), boxes.end(), [&](const SeenBox &b) { return b.slot == kTrainer && b.text == text; });
    };
    const bool timed = k.t.Check4->isChecked();
    const bool noOperation = std::none_of(std::begin(k.t.ops), std::end(k.t.ops), [](QCheckBox *box) { return box->isChecked(); });
    if (seen(kNoOperationText) > 0)
        expect(k.tb.state == TState::Settings && t->state() == TState::Settings && noOperation,
               "\"выберите хотя бы одно арифметическое действие\" comes only for \"Старт\" without an operation", kTrainer);
    const bool judged = k.tb.pending && !t->questionPending();
    expect(seen(kQuestionsOverText) == ((judged && timed && t->questionsLeft() == 0) ? 1 : 0),
           "\"вопросы закончились\" comes exactly when the last question of a timed exercise is judged", kTrainer);
    expect(seen(kTimeOverText) == ((k.tb.secondsLeft > 0 && t->secondsLeft() == 0 && k.tb.state != TState::Settings) ? 1 : 0),
           "\"время закончилось\" comes exactly when the countdown reaches 0", kTrainer);
}

void Monkey::Impl::checkAll(int targetSlot)
{
    expect(!QApplication::activeModalWidget(), "no message box stays open after an event");
    expect(!QApplication::activePopupWidget(), "no popup stays open after an event");
    expect(mainWindow->isVisible(), "the main window stays open");

    for (int slot = 0; slot < windowKinds; ++slot) {
        QWidget *w = windowAt(slot);
        if (!w)
            continue;
        Tracked &k = see(slot);
        // What an event did is judged only for a window that was open before it.
        const bool targeted = (slot == targetSlot || targetSlot == -1) && k.snapped == k.window;
        if (!w->isVisible() || !w->isWindow() || w->objectName() != nameOf(slot)) {
            fail(QStringLiteral("%1: the launcher's window is %2, named %3")
                     .arg(nameOf(slot), w->isVisible() ? "shown" : "hidden", w->objectName()));
            continue;
        }
        if (slot == kTrainer)
            checkTrainer(slot, k, targeted);
        else if (slot == kCards)
            checkCards(slot, k, targeted);
        else if (isTest(slot))
            checkTest(slot, k, targeted);
        else if (slot == kHelp)
            expect(k.helpText->toPlainText() == k.helpContents, "the help text never changes", slot);
    }

    // One window per kind.
    std::array<int, windowKinds> count{};
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        for (int slot = 0; slot < windowKinds; ++slot) {
            if (top->objectName() == nameOf(slot))
                ++count[size_t(slot)];
        }
    }
    for (int slot = 0; slot < windowKinds; ++slot) {
        if (count[size_t(slot)] > 1)
            fail(QStringLiteral("%1 is open %2 times").arg(nameOf(slot)).arg(count[size_t(slot)]));
    }
}

void Monkey::Impl::checkFresh(int slot)
{
    Tracked &k = see(slot);
    if (auto *t = qobject_cast<TrainerWindow *>(k.window)) {
        expect(t->state() == TState::Settings && t->askedCount() == 0 && t->rightAnswers() == 0,
               "a new trainer starts in Settings with zero counters", slot);
        expect(k.t.ops[0]->isChecked() && k.t.ops[1]->isChecked() && !k.t.ops[2]->isChecked() && !k.t.ops[3]->isChecked(),
               "a new trainer has addition and subtraction checked", slot);
        expect(k.t.sizes[0]->isChecked() && !k.t.Check4->isChecked() && !k.t.Check2->isChecked() && !k.t.Check3->isChecked(),
               "a new trainer has one-digit numbers and no limit, date or clock", slot);
        expectText(k.t.List1->currentText(), QStringLiteral("10"), "List1", slot);
        expectText(k.t.List2->currentText(), QStringLiteral("5"), "List2", slot);
        expect(!k.t.Timer2->isActive(), "a new trainer has no countdown", slot);
    } else if (auto *c = qobject_cast<cards::CardWindow *>(k.window)) {
        expect(c->state() == CState::NoCard && c->activeField() == 0 && c->elapsedSeconds() == 0,
               "a new card window has no card, no active field and the clock at 0", slot);
        expect(k.c.cboKart->count() == 100 && k.c.cboKart->currentIndex() == -1 && k.c.cboKart->itemText(0) == QLatin1String(" 1"),
               "a new card window offers \" 1\" … \" 100\" with none chosen", slot);
    } else if (auto *q = qobject_cast<testmode::TestWindow *>(k.window)) {
        const testmode::TestAttempt &a = q->attempt();
        bool none = true;
        for (int n = 1; n <= 10; ++n)
            none = none && a.chosenAnswer(n) == testmode::TestAttempt::noAnswer;
        expect(a.phase() == Phase::Answering && a.currentNumber() == 1 && none && a.elapsedSeconds() == 0,
               "a new test window is on question 1 with no answer chosen and the clock at 0", slot);
        bool unselected = true;
        for (QAbstractButton *option : k.q.options)
            unselected = unselected && !option->isChecked();
        expect(unselected, "a new test window has no answer button selected", slot);
    }
}

// Ends an event: deletes what was closed, closes a popup the event left open, checks every
// window and the boxes, and flushes the pending events now and then.
void Monkey::Impl::finishEvent(int targetSlot, const std::function<void()> &extraChecks)
{
    closePopups();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (flushEvery > 0 && figures.events % std::uint64_t(flushEvery) == 0) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (paintEvery > 1 && figures.events % std::uint64_t(paintEvery) == 0) {
        // A sample of the painting: every open window drawn once, the way it stands.
        const QList<int> open = openSlots();
        for (int slot : open)
            windowAt(slot)->setUpdatesEnabled(true);
        QCoreApplication::processEvents();
        for (int slot : open) {
            if (QWidget *w = windowAt(slot))
                w->setUpdatesEnabled(false);
        }
        ++figures.paintSamples;
    }
    ++figures.events;
    checkAll(targetSlot);
    if (extraChecks)
        extraChecks();
}

void Monkey::Impl::closePopups()
{
    for (int tries = 0; tries < 3; ++tries) {
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        act([&] { QTest::keyClick(popup, Qt::Key_Escape); });
        if (QApplication::activePopupWidget() == popup)
            popup->close();
    }
}

// ---------------------------------------------------------------------------------------------
// The events

void Monkey::Impl::openWindow(int slot, int how)
{
    if (how == 0) {
        launcher->open(kindOf(slot), variantOf(slot));
    } else {
        auto *item = mainWindow->findChild<QAction *>(menuItemOf(slot));
        if (!item)
            qFatal("monkey: no menu item %s", qPrintable(menuItemOf(slot)));
        item->trigger();
    }
}

void Monkey::Impl::eventOpen()
{
    const int slot = pick(windowKinds);
    const int how = pick(4);
    what = QStringLiteral("open %1 %2").arg(nameOf(slot), how == 0 ? "through the launcher" : "from the menu");
    QPointer<QWidget> before = windowAt(slot);
    const QString print = before ? fingerprint(slot) : QString();
    snapshotAll();
    boxes.clear();
    act([&] { openWindow(slot, how); });
    ++figures.windowsOpened;
    current = slot;
    finishEvent(slot, [&] {
        QWidget *w = windowAt(slot);
        expect(w != nullptr, "the menu item opens its window", slot);
        expect(boxes.isEmpty(), "opening a window asks nothing", slot);
        if (!w)
            return;
        if (before) {
            expect(w == before.data(), "opening an open window brings the same window", slot);
            expect(fingerprint(slot) == print, "opening an open window changes nothing in it", slot);
        } else {
            checkFresh(slot);
        }
    });
}

void Monkey::Impl::closeWindow(int slot, int how)
{
    QWidget *w = windowAt(slot);
    if (slot == kTrainer && how == 1) {
        // "&Выход" on the trainer's menu bar, clicked.
        QMenuBar *bar = tracked[size_t(kTrainer)].t.menu;
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(bar->actions().constFirst()).center());
    } else if (slot == kTrainer && how == 2) {
        // Its access key, Alt+В.
        QApplication::setActiveWindow(w);
        QWidget *focus = w->focusWidget() ? w->focusWidget() : w;
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key(0x0412), QStringLiteral("в"), Qt::AltModifier);
    } else {
        w->close();
    }
}

void Monkey::Impl::eventClose()
{
    const QList<int> open = openSlots();
    const bool yes = chance(55);
    const int how = pick(3);
    if (open.isEmpty()) {
        eventOpen();
        return;
    }
    const int slot = open[pick(int(open.size()))];
    what = QStringLiteral("close %1, answering %2").arg(nameOf(slot), yes ? "Yes" : "No");
    std::array<QPointer<QWidget>, windowKinds> before;
    for (int s = 0; s < windowKinds; ++s)
        before[size_t(s)] = windowAt(s);
    see(slot);
    const QString print = fingerprint(slot);
    snapshotAll();
    boxes.clear();
    answerYes = yes;
    act([&] { closeWindow(slot, how); });
    finishEvent(slot, [&] {
        checkBoxes(before);
        const bool gone = !windowAt(slot);
        if (asksBeforeClosing(slot)) {
            const int questions = int(std::count_if(boxes.begin(), boxes.end(), [](const SeenBox &b) { return b.text == kCloseText; }));
            expect(questions == 1, "closing a mode window asks the close question once", slot);
            expect(gone == yes, "Yes closes the window, No keeps it", slot);
            if (!gone)
                expect(fingerprint(slot) == print, "No to the close question leaves the window as it was", slot);
        } else {
            expect(boxes.isEmpty() && gone, "the help and about windows close without a question", slot);
        }
        if (gone)
            ++figures.windowsClosed;
    });
    boxes.clear();
}

void Monkey::Impl::eventQuit()
{
    const bool yes = chance(30);
    const bool byMenu = chance(50);
    what = QStringLiteral("quit question, answering %1").arg(yes ? "Yes" : "No");
    std::array<QPointer<QWidget>, windowKinds> before;
    std::array<QString, windowKinds> prints;
    for (int s = 0; s < windowKinds; ++s) {
        before[size_t(s)] = windowAt(s);
        if (before[size_t(s)])
            prints[size_t(s)] = fingerprint(s);
    }
    snapshotAll();
    boxes.clear();
    answerYes = yes;
    act([&] {
        if (byMenu)
            mainWindow->findChild<QAction *>(QStringLiteral("mnuExit"))->trigger();
        else
            mainWindow->close();
    });
    finishEvent(-1, [&] {
        checkBoxes(before);
        expect(boxes.size() == 1, "the quit question is asked once");
        // Nobody ends the program here, so every window must be just as it was.
        for (int s = 0; s < windowKinds; ++s) {
            expect(windowAt(s) == before[size_t(s)].data(), "the quit question closes no window", s);
            if (before[size_t(s)])
                expect(fingerprint(s) == prints[size_t(s)], "the quit question changes no window", s);
        }
    });
    boxes.clear();
}

void Monkey::Impl::clickWidget(QWidget *widget, QPoint position, int listIndex)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, position);
    // A list opened its items: move to one and take it with Enter, as with the mouse wheel and
    // a click; the popup ignores a click that comes right after it opened.
    auto *combo = qobject_cast<QComboBox *>(widget);
    if (combo && QApplication::activePopupWidget()) {
        QAbstractItemView *view = combo->view();
        const int index = listIndex >= 0 ? listIndex : pick(combo->count());
        view->setCurrentIndex(combo->model()->index(index, 0));
        QTest::keyClick(view, Qt::Key_Return);
    }
}

void Monkey::Impl::eventClick()
{
    const QList<int> open = openSlots();
    if (open.isEmpty()) {
        eventOpen();
        return;
    }
    const bool enabledOnly = chance(92);
    const int slot = pickWindow(open);
    Tracked &k = see(slot);
    // Buttons draw a pupil's eye more than the text boxes do.
    QList<QWidget *> candidates;
    for (QWidget *widget : std::as_const(k.clickable)) {
        if (widget->isVisible() && (!enabledOnly || widget->isEnabled())) {
            const int weight = qobject_cast<QAbstractButton *>(widget) ? 3 : 1;
            for (int i = 0; i < weight; ++i)
                candidates.append(widget);
        }
    }
    const int which = pick(int(candidates.size()));
    QWidget *target = candidates.value(which);
    QPoint position;
    if (target) {
        // Mostly the middle, sometimes anywhere in the control.
        position = chance(60) ? target->rect().center() : QPoint(pick(target->width()), pick(target->height()));
    }
    what = target ? QStringLiteral("click %1 in %2 at %3,%4 (%5)")
                        .arg(target->objectName(), nameOf(slot))
                        .arg(position.x())
                        .arg(position.y())
                        .arg(target->isEnabled() ? "enabled" : "disabled")
                  : QStringLiteral("nothing to click in %1").arg(nameOf(slot));
    std::array<QPointer<QWidget>, windowKinds> before;
    for (int s = 0; s < windowKinds; ++s)
        before[size_t(s)] = windowAt(s);
    const bool disabled = target && !target->isEnabled();
    const QString print = disabled ? fingerprint(slot) : QString();
    snapshotAll();
    boxes.clear();
    answerYes = false;
    QApplication::setActiveWindow(k.window);
    if (target) {
        act([&] { clickWidget(target, position); });
        ++figures.clicks;
    }
    finishEvent(slot, [&] {
        checkBoxes(before);
        if (!target || !windowAt(slot))
            return;
        if (disabled)
            expect(fingerprint(slot) == print, "a click on a disabled control changes nothing", slot);
        Tracked &t = see(slot);
        if (auto *c = qobject_cast<cards::CardWindow *>(t.window)) {
            // A click on an enabled numbered field makes it the active field.
            for (int number = 2; number <= 13; ++number) {
                if (target == c->field(number) && !disabled)
                    expect(c->activeField() == number, "a click on a field makes it the active field", slot);
            }
            // The keypad writes at the end of the active field, whatever the caret.
            const CardBefore &b = t.cb;
            if (b.state == CState::InProgress && !disabled && c->field(b.activeField)) {
                QLineEdit *field = c->field(b.activeField);
                const int limit = b.activeField == 12 ? 5 : b.activeField == 13 ? INT_MAX : 17;
                for (int i = 0; i < 18; ++i) {
                    if (target == t.c.keys[i]) {
                        expectText(field->text(), (b.activeText + kKeypadCharacters[i]).left(limit), "the active field", slot);
                        expect(t.window->focusWidget() == field && field->cursorPosition() == field->text().size(),
                               "a key leaves the caret at the end of the active field, which has the focus", slot);
                    }
                }
                if (target == t.c.backspace)
                    expectText(field->text(), b.activeText.isEmpty() ? b.activeText : b.activeText.chopped(1), "the active field", slot);
                if (target == t.c.tab)
                    expect(c->activeField() == (b.activeField == 13 ? 2 : b.activeField + 1), "\"tab\" moves to the next field", slot);
            }
        }
        if (auto *q = qobject_cast<testmode::TestWindow *>(t.window)) {
            const TestBefore &b = t.qb;
            for (int i = 0; i < 3; ++i) {
                if (target == t.q.options[i] && b.phase == Phase::Answering && position == target->rect().center())
                    expect(q->attempt().chosenAnswer(b.current) == i + 1, "a click on an answer chooses it", slot);
            }
        }
    });
    boxes.clear();
}

namespace {
struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char16_t *text;
};
const KeyStroke kKeys[] = {
    {Qt::Key_0, {}, u"0"}, {Qt::Key_1, {}, u"1"}, {Qt::Key_2, {}, u"2"}, {Qt::Key_5, {}, u"5"}, {Qt::Key_7, {}, u"7"},
    {Qt::Key_9, {}, u"9"}, {Qt::Key_A, {}, u"a"}, {Qt::Key_X, {}, u"x"}, {Qt::Key_X, Qt::ShiftModifier, u"X"},
    {Qt::Key(0x0445), {}, u"х"}, {Qt::Key(0x0416), {}, u"ж"}, {Qt::Key_Period, {}, u"."}, {Qt::Key_Minus, {}, u"-"},
    {Qt::Key_Plus, {}, u"+"}, {Qt::Key_Equal, {}, u"="}, {Qt::Key_Colon, {}, u":"}, {Qt::Key_ParenLeft, {}, u"("},
    {Qt::Key_Space, {}, u" "}, {Qt::Key_Return, {}, u"\r"}, {Qt::Key_Enter, Qt::KeypadModifier, u"\r"},
    {Qt::Key_Backspace, {}, u"\b"}, {Qt::Key_Delete, {}, u"\x7f"}, {Qt::Key_Left, {}, u""}, {Qt::Key_Right, {}, u""},
    {Qt::Key_Home, {}, u""}, {Qt::Key_End, {}, u""}, {Qt::Key_Up, {}, u""}, {Qt::Key_Down, {}, u""},
    {Qt::Key_PageDown, {}, u""}, {Qt::Key_Tab, {}, u"\t"}, {Qt::Key_Backtab, Qt::ShiftModifier, u""},
    {Qt::Key_Escape, {}, u"\x1b"}, {Qt::Key_F1, {}, u""}, {Qt::Key_F4, {}, u""}, {Qt::Key_A, Qt::ControlModifier, u""},
    {Qt::Key_C, Qt::ControlModifier, u""}, {Qt::Key_X, Qt::ControlModifier, u""}, {Qt::Key_V, Qt::ControlModifier, u""},
    {Qt::Key_Z, Qt::ControlModifier, u""}, {Qt::Key_Y, Qt::ControlModifier, u""},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, u""}, {Qt::Key_Insert, Qt::ShiftModifier, u""},
    {Qt::Key_Down, Qt::AltModifier, u""}, {Qt::Key(0x0412), Qt::AltModifier, u"в"},
};
} // namespace

void Monkey::Impl::eventKey()
{
    const QList<int> open = openSlots();
    const KeyStroke &stroke = kKeys[pick(int(std::size(kKeys)))];
    const bool yes = chance(50);
    const int slot = open.isEmpty() || chance(3) ? -1 : pickWindow(open);
    QWidget *w = slot >= 0 ? windowAt(slot) : mainWindow.get();
    QWidget *focus = w->focusWidget() ? w->focusWidget() : w;
    const QString text = QString::fromUtf16(stroke.text);
    what = QStringLiteral("key %1 (modifiers %2) into %3 of %4")
               .arg(QKeySequence(stroke.key).toString())
               .arg(int(stroke.modifiers), 0, 16)
               .arg(focus->objectName(), slot >= 0 ? nameOf(slot) : QStringLiteral("frmMain"));
    std::array<QPointer<QWidget>, windowKinds> before;
    for (int s = 0; s < windowKinds; ++s)
        before[size_t(s)] = windowAt(s);
    auto *edit = qobject_cast<QLineEdit *>(focus);
    const bool locked = edit && gui::isKeyboardLocked(edit);
    const QString textBefore = edit ? edit->text() : QString();
    QPointer<QLineEdit> guard(edit);
    snapshotAll();
    boxes.clear();
    answerYes = yes;
    QApplication::setActiveWindow(w);
    act([&] { QTest::sendKeyEvent(QTest::Click, focus, stroke.key, text, stroke.modifiers); });
    ++figures.keys;
    finishEvent(slot, [&] {
        checkBoxes(before);
        if (locked && guard)
            expect(guard->text() == textBefore, "the physical keyboard changes no locked field", slot);
    });
    boxes.clear();
}

// Random Unicode of a random length up to 1 MB (in UTF-16 code units): mostly short, now and then
// very long; letters of many scripts, digits, surrogate pairs, combining marks, right-to-left
// text and marks, NUL, line breaks.
QString Monkey::Impl::randomText()
{
    const int exponent = pick(21); // 2^0 … 2^20
    const int length = pick((1 << exponent) + 1);
    QString text;
    text.reserve(length + 1);
    while (text.size() < length) {
        const int kind = pick(16);
        char32_t code = 0;
        switch (kind) {
        case 0: code = U'0' + char32_t(pick(10)); break;
        case 1: code = U' ' + char32_t(pick(95)); break;
        case 2: code = 0x0410 + char32_t(pick(64)); break;             // Cyrillic
        case 3: code = 0x0300 + char32_t(pick(112)); break;            // combining marks
        case 4: code = 0x05D0 + char32_t(pick(27)); break;             // Hebrew
        case 5: code = 0x0627 + char32_t(pick(36)); break;             // Arabic
        case 6: { const char32_t marks[] = {0x200E, 0x200F, 0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066, 0x2067, 0x2069, 0x200B, 0x200D, 0xFEFF};
                  code = marks[pick(int(std::size(marks)))]; break; }
        case 7: code = 0x1F300 + char32_t(pick(0x300)); break;         // emoji, surrogate pairs
        case 8: code = 0x10000 + char32_t(pick(0xFFFF0)); break;       // any supplementary plane
        case 9: code = 0x4E00 + char32_t(pick(0x5000)); break;         // CJK
        case 10: code = 0; break;                                      // NUL
        case 11: { const char32_t breaks[] = {U'\n', U'\r', 0x2028, 0x2029, U'\t', 0x0085}; code = breaks[pick(6)]; break; }
        case 12: { const char32_t signs[] = {0x00B7, U'x', U'X', 0x0445, U':', U'=', U'(', U')', U'-', U'+'}; code = signs[pick(10)]; break; }
        case 13: code = 0x0E00 + char32_t(pick(0x80)); break;          // Thai
        case 14: code = 0x0900 + char32_t(pick(0x80)); break;          // Devanagari
        default: code = char32_t(pick(0xD800)); break;                 // anything in the first plane below the surrogates
        }
        if (code >= 0x10000) {
            text += QChar(QChar::highSurrogate(code));
            text += QChar(QChar::lowSurrogate(code));
        } else {
            text += QChar(char16_t(code));
        }
    }
    return text;
}

void Monkey::Impl::eventPaste()
{
    // The field: mostly the one that takes typing, otherwise any locked one.
    struct Target {
        int slot;
        QLineEdit *field;
    };
    QList<Target> locked;
    QLineEdit *typeable = nullptr;
    if (auto *c = qobject_cast<cards::CardWindow *>(windowAt(kCards))) {
        see(kCards);
        typeable = c->field(5);
        for (int number = 2; number <= 13; ++number) {
            if (number != 5)
                locked.append({kCards, c->field(number)});
        }
    }
    if (windowAt(kTrainer))
        locked.append({kTrainer, see(kTrainer).t.resTb});
    const bool intoTypeable = chance(65);
    const int lockedChoice = pick(int(locked.size()) + 1);
    const int how = pick(3);
    const bool clickFirst = chance(85);
    const QString text = randomText();
    Target target{-1, nullptr};
    if (typeable && (intoTypeable || locked.isEmpty()))
        target = {kCards, typeable};
    else if (!locked.isEmpty())
        target = locked[lockedChoice % int(locked.size())];
    if (!target.field) {
        eventOpen();
        return;
    }
    QWidget *w = windowAt(target.slot);
    what = QStringLiteral("paste %1 characters into %2 of %3 by %4")
               .arg(text.size())
               .arg(target.field->objectName(), nameOf(target.slot), how == 0 ? "Ctrl+V" : how == 1 ? "Shift+Insert" : "input method");
    std::array<QPointer<QWidget>, windowKinds> before;
    for (int s = 0; s < windowKinds; ++s)
        before[size_t(s)] = windowAt(s);
    // Every locked field of the window, to see that none of them changes.
    QList<QPair<QLineEdit *, QString>> lockedTexts;
    for (const Target &t : std::as_const(locked)) {
        if (t.slot == target.slot)
            lockedTexts.append({t.field, t.field->text()});
    }
    snapshotAll();
    boxes.clear();
    answerYes = false;
    QApplication::setActiveWindow(w);
    QGuiApplication::clipboard()->setText(text);
    act([&] {
        if (clickFirst)
            QTest::mouseClick(target.field, Qt::LeftButton, Qt::NoModifier, target.field->rect().center());
        QWidget *focus = w->focusWidget() ? w->focusWidget() : w;
        if (how == 0) {
            QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
        } else if (how == 1) {
            QTest::keyClick(focus, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            QInputMethodEvent event;
            event.setCommitString(text);
            QCoreApplication::sendEvent(focus, &event);
        }
    });
    ++figures.pastes;
    figures.pastedCharacters += std::uint64_t(text.size());
    finishEvent(target.slot, [&] {
        checkBoxes(before);
        for (const auto &[field, textBefore] : std::as_const(lockedTexts)) {
            if (field->text() != textBefore)
                fail(QStringLiteral("%1: pasting changed the locked field %2").arg(nameOf(target.slot), field->objectName()));
        }
    });
    boxes.clear();
}

void Monkey::Impl::fireTick(int slot, QTimer *timer)
{
    QWidget *w = windowAt(slot);
    if (auto *t = qobject_cast<TrainerWindow *>(w)) {
        if (timer->objectName() == QLatin1String("Timer2"))
            t->countdownTick();
        else
            t->clockTick();
    } else if (auto *c = qobject_cast<cards::CardWindow *>(w)) {
        c->tick();
    } else if (auto *q = qobject_cast<testmode::TestWindow *>(w)) {
        q->tick();
    }
}

void Monkey::Impl::eventTick(bool burst)
{
    QList<QPair<int, QTimer *>> running;
    for (int slot : openSlots()) {
        for (QTimer *timer : std::as_const(see(slot).clocks)) {
            if (timer->isActive())
                running.append({slot, timer});
        }
    }
    int which = pick(int(running.size()));
    const int shortBurst = 1 + pick(120);
    const int longBurst = 1 + pick(400);
    int count = burst ? shortBurst : 1;
    // A burst goes to the trainer's countdown whenever one runs, so that its time can run out.
    const bool toCountdown = burst && chance(60);
    for (int i = 0; toCountdown && i < running.size(); ++i) {
        if (running[i].second->objectName() == QLatin1String("Timer2")) {
            which = i;
            count = longBurst;
        }
    }
    if (running.isEmpty()) {
        eventOpen();
        return;
    }
    const int slot = running[which].first;
    QPointer<QTimer> timer = running[which].second;
    for (int i = 0; i < count && timer && timer->isActive(); ++i) {
        what = QStringLiteral("tick %1 of %2 (%3 of %4)").arg(timer->objectName(), nameOf(slot)).arg(i + 1).arg(count);
        std::array<QPointer<QWidget>, windowKinds> before;
        for (int s = 0; s < windowKinds; ++s)
            before[size_t(s)] = windowAt(s);
        snapshotAll();
        boxes.clear();
        answerYes = false;
        act([&] { fireTick(slot, timer); });
        ++figures.ticks;
        finishEvent(slot, [&] { checkBoxes(before); });
        boxes.clear();
        if (eventFailed)
            break;
    }
}

// A piece of sensible work, so that the deep states come up too: a timed exercise set up and
// started, a question asked and answered right, a card line written right, a test answer chosen
// right, a grade asked for. Counted as one event; every click of it is checked.
void Monkey::Impl::eventWork()
{
    QList<int> eligible;
    for (int slot : openSlots()) {
        Tracked &k = see(slot);
        if (qobject_cast<TrainerWindow *>(k.window)) {
            eligible.append(slot);
        } else if (auto *c = qobject_cast<cards::CardWindow *>(k.window)) {
            if (c->state() == CState::InProgress)
                eligible.append(slot);
        } else if (auto *q = qobject_cast<testmode::TestWindow *>(k.window)) {
            if (q->attempt().phase() == Phase::Answering)
                eligible.append(slot);
        }
    }
    const int which = pick(int(eligible.size()));
    const int aim = pick(4);
    if (eligible.isEmpty()) {
        eventOpen();
        return;
    }
    const int slot = eligible[which];
    Tracked &k = see(slot);
    struct Press {
        QWidget *widget;
        int listIndex = -1;
    };
    QList<Press> presses;
    QString plan;
    if (auto *t = qobject_cast<TrainerWindow *>(k.window)) {
        auto &f = k.t;
        switch (t->state()) {
        case TState::Settings:
            // A short timed exercise (5 questions, 1 minute) now and then, otherwise as set.
            plan = QStringLiteral("start an exercise");
            if (aim < 2) {
                if (!f.Check4->isChecked())
                    presses.append({f.Check4});
                presses.append({f.List1, 0});
                presses.append({f.List2, 0});
            }
            if (aim != 3 && std::none_of(std::begin(f.ops), std::end(f.ops), [](QCheckBox *box) { return box->isChecked(); }))
                presses.append({f.ops[aim]});
            presses.append({f.Command5});
            break;
        case TState::Ready:
        case TState::QuestionPending: {
            if (t->state() == TState::Ready)
                presses.append({f.Command1});
            plan = QStringLiteral("answer the question right");
            for (int i = 0; i <= f.resTb->text().size(); ++i)
                presses.append({f.keys[11]}); // "C" until the entry is empty
            presses.append({nullptr}); // the digits, once the question is there
            presses.append({f.Command2});
            break;
        }
        case TState::LimitReached:
            plan = QStringLiteral("answer, or ask for the grade");
            if (t->questionPending()) {
                presses.append({nullptr});
                presses.append({f.Command2});
            } else {
                presses.append({f.Command3});
            }
            break;
        case TState::Graded:
            plan = QStringLiteral("start again");
            presses.append({aim == 0 ? f.Command3 : f.Command4});
            break;
        }
    } else if (auto *c = qobject_cast<cards::CardWindow *>(k.window)) {
        const int aims[] = {5, 10, 12, c->activeField()};
        const int field = aims[aim];
        if (field != c->activeField() && c->field(field))
            presses.append({c->field(field)}); // a click makes it the active field
        QString answer;
        if (field >= 2 && field <= 11) {
            answer = k.c.expected[field]->text();
        } else if (field == 12) {
            const QString cardText = k.c.lbl7->text();
            answer = cards::cardBank(cardText.mid(cardText.lastIndexOf(QLatin1Char(' ')) + 1).toInt()).problemAnswer;
        }
        plan = QStringLiteral("write «%1» in field %2").arg(answer).arg(field);
        for (int i = 0; !answer.isEmpty() && i < c->field(field)->text().size(); ++i)
            presses.append({k.c.backspace});
        for (QChar ch : std::as_const(answer)) {
            const qsizetype key = kKeypadCharacters.indexOf(ch);
            if (key >= 0)
                presses.append({k.c.keys[key]});
        }
    } else if (auto *q = qobject_cast<testmode::TestWindow *>(k.window)) {
        plan = QStringLiteral("choose the right answer");
        presses.append({k.q.options[q->attempt().currentQuestion().rightAnswer - 1]});
    }

    QApplication::setActiveWindow(k.window);
    for (int i = 0; i < presses.size() && windowAt(slot); ++i) {
        QList<QWidget *> clicks;
        if (presses[i].widget) {
            clicks.append(presses[i].widget);
        } else if (auto *t = qobject_cast<TrainerWindow *>(k.window); t && t->questionPending()) {
            // The digits of the expected answer, read when the question stands on the window.
            for (QChar ch : QString::number(t->question().expectedAnswer()))
                clicks.append(k.t.keys[ch.digitValue()]);
        }
        for (int j = 0; j < clicks.size() && windowAt(slot); ++j) {
            QWidget *target = clicks[j];
            what = QStringLiteral("%1 in %2 (click %3, %4)").arg(plan, nameOf(slot)).arg(i + 1).arg(target->objectName());
            std::array<QPointer<QWidget>, windowKinds> before;
            for (int s = 0; s < windowKinds; ++s)
                before[size_t(s)] = windowAt(s);
            snapshotAll();
            boxes.clear();
            answerYes = false;
            act([&] { clickWidget(target, target->rect().center(), presses[i].listIndex); });
            ++figures.clicks;
            const bool last = i + 1 == presses.size() && j + 1 == clicks.size();
            if (!last) {
                // Every click is checked, but only the whole piece of work counts as one event.
                closePopups();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                checkAll(slot);
                checkBoxes(before);
            } else {
                finishEvent(slot, [&] { checkBoxes(before); });
            }
            boxes.clear();
            if (eventFailed)
                return;
            if (last)
                return;
        }
    }
    what = QStringLiteral("%1 in %2: nothing to do").arg(plan, nameOf(slot));
    snapshotAll();
    finishEvent(slot);
}

bool Monkey::Impl::step()
{
    eventFailed = false;
    // Weights out of 1000.
    const int roll = pick(1000);
    if (roll < 40)
        eventOpen();
    else if (roll < 75)
        eventClose();
    else if (roll < 78)
        eventQuit();
    else if (roll < 560)
        eventClick();
    else if (roll < 710)
        eventKey();
    else if (roll < 740)
        eventPaste();
    else if (roll < 900)
        eventTick(false);
    else if (roll < 908)
        eventTick(true);
    else
        eventWork();
    return !eventFailed;
}

bool Monkey::Impl::closeAll()
{
    eventFailed = false;
    for (int slot = 0; slot < windowKinds; ++slot) {
        if (!windowAt(slot))
            continue;
        closeWithYes(slot, QStringLiteral("close %1 to tidy up").arg(nameOf(slot)));
    }
    return !eventFailed;
}

// Closes an open window, answering Yes where a close question comes, and checks that only a
// mode window asked and that the window is gone.
void Monkey::Impl::closeWithYes(int slot, const QString &description)
{
    what = description;
    std::array<QPointer<QWidget>, windowKinds> before;
    for (int s = 0; s < windowKinds; ++s)
        before[size_t(s)] = windowAt(s);
    snapshotAll();
    boxes.clear();
    answerYes = true;
    act([&] { windowAt(slot)->close(); });
    finishEvent(slot, [&] {
        checkBoxes(before);
        expect(!windowAt(slot), "the window is gone after closing", slot);
        expect(boxes.size() == (asksBeforeClosing(slot) ? 1 : 0), "only a mode window asks before closing", slot);
    });
    boxes.clear();
}

bool Monkey::Impl::cycle()
{
    bool ok = closeAll();
    for (int slot = 0; slot < windowKinds; ++slot) {
        eventFailed = false;
        what = QStringLiteral("cycle: open %1 from the menu").arg(nameOf(slot));
        snapshotAll();
        boxes.clear();
        act([&] { openWindow(slot, 1); });
        ++figures.windowsOpened;
        finishEvent(slot, [&] {
            expect(windowAt(slot) != nullptr && boxes.isEmpty(), "the menu item opens its window without a question", slot);
            if (windowAt(slot))
                checkFresh(slot);
        });
        if (!windowAt(slot)) {
            ok = false;
            continue;
        }
        closeWithYes(slot, QStringLiteral("cycle: close %1").arg(nameOf(slot)));
        ++figures.windowsClosed;
        ok = ok && !eventFailed;
    }
    return ok;
}

// ---------------------------------------------------------------------------------------------

Monkey::Monkey(std::uint64_t seed)
    : d(std::make_unique<Impl>(seed))
{
}

Monkey::~Monkey() = default;

bool Monkey::step() { return d->step(); }
bool Monkey::cycleAllWindows() { return d->cycle(); }
bool Monkey::closeAll() { return d->closeAll(); }
void Monkey::setFlushInterval(int n) { d->flushEvery = n; }
void Monkey::setPaintInterval(int n) { d->paintEvery = n; }
std::uint64_t Monkey::seed() const { return d->seed; }
const Figures &Monkey::figures() const { return d->figures; }
const QStringList &Monkey::violations() const { return d->violations; }
const QStringList &Monkey::qtWarnings() const { return d->warnings; }
shell::Launcher &Monkey::launcher() { return *d->launcher; }

long heapKilobytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
#elif defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
#else
    return 0;
#endif
}

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

} // namespace monkey
