// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "monkey.h"
#include "monkey_table.h"

#include "shell/launcher.h"
#include "shell/mainwindow.h"
#include "ui/circleshape.h"
#include "ui/lockedfield.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#if defined(__SANITIZE_ADDRESS__)
// Declared only in address-sanitizer builds, where heapKilobytes asks the sanitizer's allocator
// for its live byte count; other glibc builds get mallinfo2 from malloc.h instead.
extern "C" size_t __sanitizer_get_current_allocated_bytes(); // the sanitizer's allocator interface
#elif defined(__GLIBC__)
#include <malloc.h>
#endif
#include <random>
#include <vector>

// The seeded driver: what a pupil does, the message boxes, and what holds for every window.
// Each window's own table (its states, counters and fields) is in monkey_<window>.cpp.
namespace monkey {
namespace {

// The exact text of every window's close question; checkBoxes and eventClose tell a close question
// from other boxes by comparing with it, so any change to the wording in a window breaks both
// checks.
const QString kCloseText = QStringLiteral("Завершить работу с программой?");

// Every window kind by its slot: 0 cards, 1..10 test variants, 11 trainer, 12 help, 13 about,
// 14 print.
WindowFacts factsOf(int slot)
{
    // Slot 0 is the card window, 1 to 10 pass their own number to the test facts, 11 is the
    // trainer, 14 print, 12 help, and any other slot falls through to the about window.
    if (slot == 0)
        return cardWindowFacts();
    if (slot <= 10)
        return testWindowFacts(slot);
    if (slot == 11)
        return trainerWindowFacts();
    if (slot == 14)
        return printWindowFacts();
    return slot == 12 ? helpWindowFacts() : aboutWindowFacts();
}

// The message boxes the program may show, as the monkey saw them.
struct SeenBox {
    // Found by comparing the box's parent widget with each tracked window, so a box whose parent
    // is not a tracked window also stays at -1 and is then judged as a main-window box.
    int slot = -1; // the window that asked; -1 for the main window
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Button texts in the order the box lists them; checkBoxes compares whole lists, so the order
    // matters as well as the labels.
    QStringList buttons;
    QString defaultButton;
    bool applicationModal = false;
    // Set only for a box that has a Yes button; an OK-only box keeps false.
    bool answeredYes = false;
};

// What the monkey knows of one open window: the controls it reads, cached when the window is
// first seen, and the window's table.
struct Tracked {
    // The launcher's window as last seen; a QPointer, so it turns null when the window is
    // destroyed and a reopened window never matches the stale record, even at the same address.
    QPointer<QWidget> window;
    QPointer<QWidget> snapped; // the window as it was before the event, if it was open then
    // Only children with an object name not starting with "qt_"; fingerprint walks this list in
    // order.
    QList<QWidget *> all;       // every descendant widget, for the window's fingerprint
    QList<QWidget *> clickable; // buttons, fields, lists, text boxes
    QList<QTimer *> clocks;     // Timer1 / Timer2
    // Null while no window is tracked in the slot; callers reach the table only after checking
    // that the window is open.
    std::unique_ptr<WindowTable> table;
};

using Windows = std::array<QPointer<QWidget>, Monkey::windowKinds>;

} // namespace

// The driver's whole state: seeded choices, the program under test, the record of boxes seen
// during the current event, and the per-window tracking that the checks compare before and after
// each event.
struct Monkey::Impl {
    explicit Impl(std::uint64_t seed);
    ~Impl();

    // --- randomness -------------------------------------------------------------------------
    std::uint64_t seed;
    // Seeded with the run's seed, so the same seed replays the same sequence of choices as long as
    // the program reacts the same way.
    std::mt19937_64 rng;
    // For n of 0 or 1 returns 0 without drawing from the generator, so an empty or one-element
    // choice consumes no randomness; otherwise a uniform value in 0..n-1.
    int pick(int n) { return n <= 1 ? 0 : int(std::uniform_int_distribution<int>(0, n - 1)(rng)); }
    // True for pick values 0..percent-1, e.g. chance(85) holds for 85 of the 100 possible draws.
    bool chance(int percent) { return pick(100) < percent; }

    // --- the program ------------------------------------------------------------------------
    std::array<WindowFacts, windowKinds> kinds;
    // The main window's quit question: which window asks it, its title, text and menu item, as
    // checkBoxes and eventQuit expect.
    const QuitQuestion quit = quitQuestion();
    std::unique_ptr<shell::Launcher> launcher;
    std::unique_ptr<shell::MainWindow> mainWindow;
    // Incremented by the main window's quitConfirmed signal; checkBoxes compares it with the
    // number of Yes answers to quit questions and then resets it to 0.
    int quitsConfirmed = 0;
    // One record per slot, indexed like kinds.
    std::array<Tracked, windowKinds> tracked;

    // --- message boxes ----------------------------------------------------------------------
    QObject context;
    // Runs with a zero interval only while act() executes, so it fires on every pass of the event
    // loop, including the nested loop a modal box runs, and pollBox answers the box from inside
    // it.
    QTimer boxTimer;
    // Consumed by the first box with a Yes button in pollBox and reset there, so at most one box
    // per event is answered Yes.
    bool answerYes = false;
    // Cleared before and after each event so that checks judge only this event's boxes.
    QList<SeenBox> boxes; // seen during the current event
    void pollBox();
    // Runs one action of the pupil, answering every box it brings up through the box itself.
    void act(const std::function<void()> &action);

    // --- the event --------------------------------------------------------------------------
    Figures figures;
    // Each entry holds the seed, event number and event description, enough to replay the failure.
    QStringList violations;
    // At most the first 20 Qt warnings, filled by messageHandler.
    QStringList warnings;
    QString what; // the event being run, for the report
    bool eventFailed = false;
    // Every flushEvery-th event runs the full event loop in finishEvent; 0 never does.
    int flushEvery = 1;
    // 1 leaves painting on; above 1 the windows are drawn only on every paintEvery-th event; any
    // other value turns painting off for each newly seen window and never samples it.
    int paintEvery = 1;
    // -1 until the first window is chosen; pickWindow keeps returning it with high probability
    // while it stays open.
    int current = -1; // the window the pupil works in
    int pickWindow(const QList<int> &open);

    // Marks the current event as failed, which step, closeAll and cycle report as their result.
    void fail(const QString &rule);
    // A slot of 0 or above prefixes the rule with that window's name; -1 and the default -2 leave
    // it without a prefix.
    void expect(bool condition, const char *rule, int slot = -2);

    const QString &nameOf(int slot) const { return kinds[size_t(slot)].objectName; }
    bool asksBeforeClosing(int slot) const { return !kinds[size_t(slot)].closeTitle.isEmpty(); }
    // Null when the launcher has no open window of that kind and variant; each slot must be within
    // 0..windowKinds-1.
    QWidget *windowAt(int slot) const { return launcher->window(kinds[size_t(slot)].kind, kinds[size_t(slot)].variant); }
    QList<int> openSlots() const;
    Windows openWindows() const;
    // Rebuilds the record only when the launcher's window differs from the cached one, so repeated
    // calls within an event reuse the same controls and table.
    Tracked &see(int slot); // the tracked record, refreshed for a new window
    QString fingerprint(int slot);

    void snapshot(int slot);
    void snapshotAll();
    // The single place an event is counted; extraChecks runs after the general checks.
    void finishEvent(int targetSlot, const std::function<void()> &extraChecks = {});
    void checkAll(int targetSlot);
    void checkBoxes(const Windows &before);

    // --- what a pupil does ------------------------------------------------------------------
    void openWindow(int slot, int how);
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
    QString randomText();

    bool step();
    bool cycle();
    bool closeAll();
    void closeWithYes(int slot, const QString &description);
};

namespace {
// Raw pointers into the one live Impl, set by its constructor and cleared by its destructor, so
// the free message handler can count warnings.
Figures *g_figures = nullptr;
QStringList *g_warnings = nullptr;
QtMessageHandler g_previousHandler = nullptr;

// Drops the test library's and offscreen platform's routine messages entirely, without passing
// them to the previous handler, counts the rest above info level, and then chains to whatever
// handler was installed before.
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
    // Debug and info messages are neither counted nor kept; only the first 20 other messages are
    // stored, though all of them are counted.
    if (g_figures && type != QtDebugMsg && type != QtInfoMsg) {
        ++g_figures->qtWarnings;
        if (g_warnings->size() < 20)
            g_warnings->append(message);
    }
    // Null when no handler was installed before this one.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}
} // namespace

// Builds the window facts, wires the box poller and the quit counter, and shows the main window
// active so that key events and popups have a window to go to.
Monkey::Impl::Impl(std::uint64_t seed_)
    : seed(seed_)
    , rng(seed_)
{
    // Set before the handler is installed so that messages raised while the program is constructed
    // are already counted.
    g_figures = &figures;
    g_warnings = &warnings;
    // The previous handler is kept both to chain to and to restore in the destructor.
    g_previousHandler = qInstallMessageHandler(messageHandler);
    for (int slot = 0; slot < windowKinds; ++slot)
        kinds[size_t(slot)] = factsOf(slot);

    // A zero interval: pollBox runs as soon as the event loop is idle, which is when a just-opened
    // box is waiting for input.
    boxTimer.setInterval(0);
    // The lambda is tied to context, so the connection ends when the Impl's members are destroyed.
    QObject::connect(&boxTimer, &QTimer::timeout, &context, [this] { pollBox(); });

    launcher = std::make_unique<shell::Launcher>();
    mainWindow = std::make_unique<shell::MainWindow>(launcher.get());
    // Counts every confirmation; eventQuit expects each to match a Yes answer rather than ending
    // the run.
    QObject::connect(mainWindow.get(), &shell::MainWindow::quitConfirmed, &context, [this] { ++quitsConfirmed; });
    mainWindow->show();
    QApplication::setActiveWindow(mainWindow.get());
}

Monkey::Impl::~Impl()
{
    // As at the end of the program: the windows go without being asked.
    mainWindow.reset();
    // The launcher goes after the main window, which was built with a pointer to it.
    launcher.reset();
    // Windows closed by deleteLater are destroyed here, before the message handler is restored, so
    // their messages are still counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Restored before the globals are cleared so that no message arrives at the handler with null
    // globals.
    qInstallMessageHandler(g_previousHandler);
    g_figures = nullptr;
    g_warnings = nullptr;
}

// Does not stop the event; later checks of the same event may add more violations.
void Monkey::Impl::fail(const QString &rule)
{
    eventFailed = true;
    // The event number comes from figures.events, which finishEvent increments before its checks,
    // so a rule broken during the action carries one less than a rule found in the checks after
    // it.
    violations.append(QStringLiteral("seed %1, event %2 (%3): %4").arg(seed).arg(figures.events).arg(what, rule));
}

// Takes a C string so that rule texts can be literals; the rule is decoded as UTF-8.
void Monkey::Impl::expect(bool condition, const char *rule, int slot)
{
    if (condition)
        return;
    // Only slots of 0 and above have a name; a negative slot reports the rule alone.
    const QString where = slot >= 0 ? nameOf(slot) + QStringLiteral(": ") : QString();
    fail(where + QString::fromUtf8(rule));
}

// Mostly the window the pupil is working in, now and then another one.
int Monkey::Impl::pickWindow(const QList<int> &open)
{
    // Both draws happen every time, so the generator advances the same way whether or not the
    // pupil stays.
    const bool stay = chance(85);
    // The list must not be empty: it is indexed directly.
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

Windows Monkey::Impl::openWindows() const
{
    Windows out;
    for (int slot = 0; slot < windowKinds; ++slot)
        out[size_t(slot)] = windowAt(slot);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Message boxes

void Monkey::Impl::pollBox()
{
    // Called from boxTimer inside the nested loop of a modal box; anything but a visible message
    // box is left alone until the next pass.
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
    // The last matching slot wins; a box without a parent keeps slot -1.
    for (int slot = 0; slot < windowKinds; ++slot) {
        if (box->parentWidget() && box->parentWidget() == tracked[size_t(slot)].window.data())
            seen.slot = slot;
    }

    // The order of choice: Yes or No when the box has a Yes button, otherwise OK, otherwise its
    // first button, and if it has none at all the box is closed through done(0).
    QAbstractButton *button = box->button(QMessageBox::Ok);
    if (box->button(QMessageBox::Yes)) {
        // One Yes per event at most, decided before the event.
        seen.answeredYes = answerYes;
        // A yes/no box without answerYes gets No; the answer is recorded before the flag is
        // cleared.
        button = box->button(answerYes ? QMessageBox::Yes : QMessageBox::No);
        answerYes = false;
    }
    // value(0) gives null for a box with no buttons, which leads to done(0).
    if (!button)
        button = box->buttons().value(0);
    boxes.append(seen);
    ++figures.boxesAnswered;
    // The box is recorded and counted before the click, because the click ends the nested loop and
    // may destroy the box.
    if (button)
        QTest::mouseClick(button, Qt::LeftButton);
    else
        box->done(0);
}

// Any box the action opens blocks inside action() until pollBox clicks it; stopping the timer
// afterwards keeps it from polling between events.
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
    // A reference into tracked, so the refresh is visible to every later caller.
    Tracked &k = tracked[size_t(slot)];
    QWidget *w = windowAt(slot);
    // Both null when no window was ever tracked or the tracked one was destroyed and none is open
    // now; the record is then returned as it stands.
    if (k.window.data() == w)
        return k;
    // A new window or a closed one: the old controls, clocks and table are dropped before anything
    // else is read.
    k = Tracked();
    k.window = w;
    if (!w)
        return k;

    // The form's own controls; the toolkit's inner parts (scroll bars, viewports) lay themselves
    // out lazily and are no part of what the window shows.
    for (QWidget *widget : w->findChildren<QWidget *>()) {
        // Unnamed and toolkit-internal children are left out of both the fingerprint and the click
        // targets.
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")))
            k.all.append(widget);
    }
    // Named controls of this window kind that clicks must never reach.
    const QStringList &leftAlone = kinds[size_t(slot)].leftAlone;
    for (QWidget *widget : std::as_const(k.all)) {
        if ((qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget)
             || qobject_cast<QComboBox *>(widget) || qobject_cast<QPlainTextEdit *>(widget))
            && !leftAlone.contains(widget->objectName()))
            k.clickable.append(widget);
    }
    // Only applied when a window is first seen, so the interval must be set before the windows
    // open to take effect on them.
    if (paintEvery != 1) {
        // Nobody looks at the screen: the window stays shown for the program, with every state
        // as it is, but it is drawn only when the monkey samples the painting.
        w->setUpdatesEnabled(false);
    }
    // The clocks are the monkey's: the timers keep running, their timeouts are held back.
    for (QTimer *timer : w->findChildren<QTimer *>()) {
        // Only these two names are the program's clocks; any other timer keeps delivering its
        // timeouts.
        if (timer->objectName() == QLatin1String("Timer1") || timer->objectName() == QLatin1String("Timer2")) {
            // The timer still counts as active, which eventTick and the fingerprint read, but its
            // timeout reaches the program only through the table's tick.
            timer->blockSignals(true);
            k.clocks.append(timer);
        }
    }

    // The table reports broken rules through fail and keeps its counts in figures; it is built
    // last, once the window's controls are known.
    k.table = kinds[size_t(slot)].table(w, Rules(nameOf(slot), [this](const QString &rule) { fail(rule); }), figures);
    return k;
}

// Everything a pupil can see of a window and its state: equal fingerprints, unchanged window.
QString Monkey::Impl::fingerprint(int slot)
{
    // Refreshes the record first, so the fingerprint of a newly opened window is taken over its
    // own controls.
    Tracked &k = see(slot);
    QString out;
    if (!k.window)
        return out;
    out.reserve(4096);
    // Per control: E or e for enabled, V or v for visible within the window, then its shown
    // content and a bar; an enabled, visible label reading 12 contributes EV12|.
    for (QWidget *widget : std::as_const(k.all)) {
        out += QLatin1Char(widget->isEnabled() ? 'E' : 'e');
        out += QLatin1Char(widget->isVisibleTo(k.window) ? 'V' : 'v');
        // Checked in this order, so each control adds at most one kind of content; controls of
        // other types add only their two flags.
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
    // A T or t per clock in the order they were found, then the table's own state.
    for (QTimer *timer : std::as_const(k.clocks))
        out += QLatin1Char(timer->isActive() ? 'T' : 't');
    out += k.table->fingerprint();
    return out;
}

// Marks the window as open before the event; checkAll judges an event's effects only for windows
// whose snapped pointer still equals the current window.
void Monkey::Impl::snapshot(int slot)
{
    Tracked &k = see(slot);
    // Snapshot before the event, so a window opened by the event keeps a null snapped and is not
    // treated as targeted.
    k.snapped = k.window;
    if (k.table)
        k.table->snapshot();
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

// Every box must be one the program asks, under the right title, and its answer must be obeyed.
void Monkey::Impl::checkBoxes(const Windows &before)
{
    // Yes answers given to the main window's quit question in this event, matched against
    // quitsConfirmed below.
    int yesToQuit = 0;
    for (const SeenBox &box : std::as_const(boxes)) {
        const QString where = box.slot >= 0 ? nameOf(box.slot) : quit.window;
        // Holds for every box, whatever window asked it.
        if (box.icon != QMessageBox::Warning || !box.applicationModal)
            fail(where + QStringLiteral(": a box without the warning icon or not modal for the program"));
        // Exactly these two buttons in this order, with the first as default; any extra button
        // fails the match.
        const bool yesNo = box.buttons == QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}
            && box.defaultButton == QStringLiteral("Да");
        const bool ok = box.buttons == QStringList{QStringLiteral("OK")};
        // A main-window box may only be the quit question, with that window's title and text.
        if (box.slot < 0) {
            if (!(yesNo && box.title == quit.title && box.text == quit.text))
                fail(QStringLiteral("%1: unexpected box «%2» «%3»").arg(where, box.title, box.text));
            yesToQuit += box.answeredYes;
            continue;
        }
        // A close question is valid only from a window whose facts carry a close title, and only
        // under that title.
        if (box.text == kCloseText) {
            if (!(yesNo && asksBeforeClosing(box.slot) && box.title == kinds[size_t(box.slot)].closeTitle))
                fail(QStringLiteral("%1: a close question under «%2» with the buttons %3, default %4")
                         .arg(where, box.title, box.buttons.join(QLatin1Char('/')), box.defaultButton));
            // Gone means closed or replaced by another window; a Yes must close the window and a
            // No must keep the same one.
            const bool gone = !windowAt(box.slot) || windowAt(box.slot) != before[size_t(box.slot)].data();
            if (box.answeredYes != gone)
                fail(QStringLiteral("%1: answered %2 to the close question, yet the window %3")
                         .arg(where, box.answeredYes ? "Yes" : "No", gone ? "closed" : "stayed"));
            continue;
        }
        // Any other box must have only OK and be a title and text pair listed in that window's
        // facts.
        if (!(ok && kinds[size_t(box.slot)].messages.contains({box.title, box.text})))
            fail(QStringLiteral("%1: unexpected box «%2» «%3»").arg(where, box.title, box.text));
    }
    // Compared for every event, so a confirmation without a Yes, or a Yes without a confirmation,
    // fails wherever it happens.
    if (quitsConfirmed != yesToQuit)
        fail(QStringLiteral("the quit question was answered Yes %1 times but confirmed %2 times").arg(yesToQuit).arg(quitsConfirmed));
    quitsConfirmed = 0;

    // Each window's own messages, judged by its table where the window was open before and after.
    for (int slot = 0; slot < windowKinds; ++slot) {
        Tracked &k = tracked[size_t(slot)];
        // Windows opened, closed or replaced during the event are skipped, since their table
        // cannot judge messages across the change.
        if (!k.window || before[size_t(slot)].data() != k.window)
            continue;
        QStringList texts;
        for (const SeenBox &box : std::as_const(boxes)) {
            if (box.slot == slot)
                texts.append(box.text);
        }
        k.table->checkMessages(texts);
    }
}

// General rules after every event, then each open window's own table rules; a targetSlot of -1
// counts every window as targeted.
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
        // A wrong window here skips its table checks, since the table rules assume the expected
        // window.
        if (!w->isVisible() || !w->isWindow() || w->objectName() != nameOf(slot)) {
            fail(QStringLiteral("%1: the launcher's window is %2, named %3")
                     .arg(nameOf(slot), w->isVisible() ? "shown" : "hidden", w->objectName()));
            continue;
        }
        // A targeted window is checked against what the event should have done to it; the others
        // only against their standing rules.
        k.table->check(targeted);
    }

    // One window per kind.
    std::array<int, windowKinds> count{};
    // Counted over all visible top-level widgets by object name, so a second window of a kind that
    // the launcher does not know of is still found.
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

// Ends an event: deletes what was closed, closes a popup the event left open, checks every
// window and the boxes, and flushes the pending events now and then.
void Monkey::Impl::finishEvent(int targetSlot, const std::function<void()> &extraChecks)
{
    // Popups are closed before anything else, since checkAll fails on a popup left open.
    closePopups();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Events are counted before this test, so with an interval of 10 the flush runs on events 0,
    // 10, 20 and so on.
    if (flushEvery > 0 && figures.events % std::uint64_t(flushEvery) == 0) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Runs only with an interval above 1; windows are looked up again when painting is turned off,
    // since the processed events may have closed one.
    if (paintEvery > 1 && figures.events % std::uint64_t(paintEvery) == 0) {
        // A sample of the painting: every open window drawn once, the way it stands.
        const QList<int> open = openSlots();
        for (int slot : open)
            windowAt(slot)->setUpdatesEnabled(true);
        QCoreApplication::processEvents();
        // Painting is turned back off so the windows stay undrawn until the next sample.
        for (int slot : open) {
            if (QWidget *w = windowAt(slot))
                w->setUpdatesEnabled(false);
        }
        ++figures.paintSamples;
    }
    // Incremented before the checks, so their failures carry the new count.
    ++figures.events;
    checkAll(targetSlot);
    if (extraChecks)
        extraChecks();
}

void Monkey::Impl::closePopups()
{
    // At most three rounds, one per nested popup; each Escape goes through act so a box it brings
    // up is answered.
    for (int tries = 0; tries < 3; ++tries) {
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        act([&] { QTest::keyClick(popup, Qt::Key_Escape); });
        // A popup that ignores Escape is closed directly, so the next round sees the next popup or
        // none.
        if (QApplication::activePopupWidget() == popup)
            popup->close();
    }
}

// ---------------------------------------------------------------------------------------------
// The events

void Monkey::Impl::openWindow(int slot, int how)
{
    const WindowFacts &facts = kinds[size_t(slot)];
    // 0 opens through the launcher; any other value triggers the window's menu item in the main
    // window.
    if (how == 0) {
        launcher->open(facts.kind, facts.variant);
    } else {
        auto *item = mainWindow->findChild<QAction *>(facts.menuItem);
        // A missing menu item aborts the whole run, since no event can then open that window.
        if (!item)
            qFatal("monkey: no menu item %s", qPrintable(facts.menuItem));
        item->trigger();
    }
}

void Monkey::Impl::eventOpen()
{
    // Any slot, open or not; opening an open one must return the same unchanged window.
    const int slot = pick(windowKinds);
    // Draws 0..3, so three of every four openings go through the menu.
    const int how = pick(4);
    what = QStringLiteral("open %1 %2").arg(nameOf(slot), how == 0 ? "through the launcher" : "from the menu");
    // A QPointer, so it reads null if the window is destroyed during the event.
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
            see(slot).table->checkFresh();
        }
    });
}

void Monkey::Impl::eventClose()
{
    const QList<int> open = openSlots();
    // These draws, and the one in pickWindow, come before the empty check, so they are consumed
    // even when the event turns into an opening.
    const bool yes = chance(55);
    const int how = pick(3);
    if (open.isEmpty()) {
        eventOpen();
        return;
    }
    // Any open window, not only the current one.
    const int slot = open[pick(int(open.size()))];
    what = QStringLiteral("close %1, answering %2").arg(nameOf(slot), yes ? "Yes" : "No");
    const Windows before = openWindows();
    see(slot);
    const QString print = fingerprint(slot);
    snapshotAll();
    boxes.clear();
    answerYes = yes;
    // The table chooses one of three ways to close from how; the close question, if any, is
    // answered with yes.
    act([&] { see(slot).table->close(how); });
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
            expect(boxes.isEmpty() && gone, "the help, about and print windows close without a question", slot);
        }
        if (gone)
            ++figures.windowsClosed;
    });
    boxes.clear();
}

void Monkey::Impl::eventQuit()
{
    // Yes on about a third of quit questions; since confirming only emits a signal, the windows
    // must all survive either answer.
    const bool yes = chance(30);
    const bool byMenu = chance(50);
    what = QStringLiteral("quit question, answering %1").arg(yes ? "Yes" : "No");
    const Windows before = openWindows();
    std::array<QString, windowKinds> prints;
    for (int s = 0; s < windowKinds; ++s) {
        if (before[size_t(s)])
            prints[size_t(s)] = fingerprint(s);
    }
    snapshotAll();
    boxes.clear();
    answerYes = yes;
    // The quit menu item or closing the main window itself, which must ask the same question.
    act([&] {
        if (byMenu)
            mainWindow->findChild<QAction *>(quit.menuItem)->trigger();
        else
            mainWindow->close();
    });
    finishEvent(-1, [&] {
        checkBoxes(before);
        // Exactly one box, which checkBoxes has already required to be the quit question.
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
    // Only a combo box whose list popped up; the item is chosen through the view and Enter, since
    // a click right after the popup opens is ignored.
    if (combo && QApplication::activePopupWidget()) {
        QAbstractItemView *view = combo->view();
        // The caller's index when given, otherwise a random one of the combo's items.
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
    // About 8 events in 100 may aim at disabled controls as well, which must then change nothing.
    const bool enabledOnly = chance(92);
    const int slot = pickWindow(open);
    Tracked &k = see(slot);
    // Buttons draw a pupil's eye more than the text boxes do.
    QList<QWidget *> candidates;
    for (QWidget *widget : std::as_const(k.clickable)) {
        if (widget->isVisible() && (!enabledOnly || widget->isEnabled())) {
            // A button takes three places in the list, so with two buttons and one field each
            // button is picked with probability 3/7 and the field 1/7.
            const int weight = qobject_cast<QAbstractButton *>(widget) ? 3 : 1;
            for (int i = 0; i < weight; ++i)
                candidates.append(widget);
        }
    }
    // An empty list gives pick(0) = 0 and value(0) = null, so the event then clicks nothing and
    // only runs the checks.
    const int which = pick(int(candidates.size()));
    // A target is clicked only while visible, checked at the moment of choice.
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
    const Windows before = openWindows();
    // Fingerprinted beforehand only when disabled, since only then must the window stay exactly as
    // it was.
    const bool disabled = target && !target->isEnabled();
    const QString print = disabled ? fingerprint(slot) : QString();
    snapshotAll();
    boxes.clear();
    answerYes = false;
    // Activation routes the click's focus and popups to the chosen window.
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
        see(slot).table->checkClick(target, position, disabled);
    });
    boxes.clear();
}

namespace {
// One key to send: its code, modifiers, and the text the key event carries, empty for keys that
// type nothing.
struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char16_t *text;
};
// The keys the monkey presses, all equally likely: digits, letters, signs, editing and navigation
// keys, and shortcuts with modifiers.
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
    // Drawn before the window choice, so the key does not depend on which windows are open.
    const KeyStroke &stroke = kKeys[pick(int(std::size(kKeys)))];
    const bool yes = chance(50);
    // The main window receives the key when nothing is open or on about 3 events in 100; chance is
    // evaluated only when some window is open.
    const int slot = open.isEmpty() || chance(3) ? -1 : pickWindow(open);
    QWidget *w = slot >= 0 ? windowAt(slot) : mainWindow.get();
    // The window's focus widget, or the window itself when nothing in it has focus.
    QWidget *focus = w->focusWidget() ? w->focusWidget() : w;
    const QString text = QString::fromUtf16(stroke.text);
    // Modifiers are reported as a hexadecimal number.
    what = QStringLiteral("key %1 (modifiers %2) into %3 of %4")
               .arg(QKeySequence(stroke.key).toString())
               .arg(int(stroke.modifiers), 0, 16)
               .arg(focus->objectName(), slot >= 0 ? nameOf(slot) : QStringLiteral("frmMain"));
    const Windows before = openWindows();
    auto *edit = qobject_cast<QLineEdit *>(focus);
    // Whether the field ignores the physical keyboard is read before the key, since the key itself
    // may change focus or state.
    const bool locked = edit && gui::isKeyboardLocked(edit);
    const QString textBefore = edit ? edit->text() : QString();
    // The key may close the window and delete the field; the guard turns null then and the check
    // is skipped.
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
    // 21 exponents, each equally likely, so short texts are far more common than long ones.
    const int exponent = pick(21); // 2^0 … 2^20
    // A length from 0 to 2^exponent inclusive; an exponent of 0 gives pick(2), a length of 0 or 1.
    const int length = pick((1 << exponent) + 1);
    QString text;
    // One more than the length, since the loop may end on a surrogate pair that overshoots the
    // length by one code unit.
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
        // Code points above the first plane are written as a surrogate pair, two UTF-16 units.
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
    // Locked fields of every open window, with the window they sit in.
    QList<Target> locked;
    Target typeable{-1, nullptr};
    for (int slot : openSlots()) {
        const WindowTable &table = *see(slot).table;
        // Only the last open window's typeable field is kept.
        if (QLineEdit *field = table.typeableField())
            typeable = {slot, field};
        for (QLineEdit *field : table.lockedFields())
            locked.append({slot, field});
    }
    const bool intoTypeable = chance(65);
    // Draws 0..size, and the modulo below folds size back to 0; with 3 locked fields pick(4) gives
    // 0..3, and 3 % 3 = 0, so the first field gets two of the four draws.
    const int lockedChoice = pick(int(locked.size()) + 1);
    const int how = pick(3);
    const bool clickFirst = chance(85);
    const QString text = randomText();
    Target target{-1, nullptr};
    // The typeable field is used on about 65 in 100 events, or always when no field is locked;
    // otherwise a locked one.
    if (typeable.field && (intoTypeable || locked.isEmpty()))
        target = typeable;
    else if (!locked.isEmpty())
        target = locked[lockedChoice % int(locked.size())];
    if (!target.field) {
        eventOpen();
        return;
    }
    // Non-null here, since the target was found among the open windows.
    QWidget *w = windowAt(target.slot);
    what = QStringLiteral("paste %1 characters into %2 of %3 by %4")
               .arg(text.size())
               .arg(target.field->objectName(), nameOf(target.slot), how == 0 ? "Ctrl+V" : how == 1 ? "Shift+Insert" : "input method");
    const Windows before = openWindows();
    // Every locked field of the window, to see that none of them changes.
    QList<QPair<QLineEdit *, QString>> lockedTexts;
    // Only the target window's locked fields are compared, each with its text before the paste.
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
        // Without the click the paste goes to whatever had focus in the window, which need not be
        // the chosen field.
        if (clickFirst)
            QTest::mouseClick(target.field, Qt::LeftButton, Qt::NoModifier, target.field->rect().center());
        // Read after the optional click, so it is the control the click focused.
        QWidget *focus = w->focusWidget() ? w->focusWidget() : w;
        if (how == 0) {
            QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
        } else if (how == 1) {
            QTest::keyClick(focus, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            // The text is committed straight through an input method event rather than the
            // clipboard.
            QInputMethodEvent event;
            event.setCommitString(text);
            QCoreApplication::sendEvent(focus, &event);
        }
    });
    ++figures.pastes;
    figures.pastedCharacters += std::uint64_t(text.size());
    finishEvent(target.slot, [&] {
        checkBoxes(before);
        // The fields stay alive in this window unless the paste closes it; only text changes are
        // reported.
        for (const auto &[field, textBefore] : std::as_const(lockedTexts)) {
            if (field->text() != textBefore)
                fail(QStringLiteral("%1: pasting changed the locked field %2").arg(nameOf(target.slot), field->objectName()));
        }
    });
    boxes.clear();
}

void Monkey::Impl::eventTick(bool burst)
{
    // Only active clocks of open windows can tick.
    QList<QPair<int, QTimer *>> running;
    for (int slot : openSlots()) {
        for (QTimer *timer : std::as_const(see(slot).clocks)) {
            if (timer->isActive())
                running.append({slot, timer});
        }
    }
    // All these draws happen whether or not the event is a burst, so the generator advances the
    // same way.
    int which = pick(int(running.size()));
    const int shortBurst = 1 + pick(120);
    const int longBurst = 1 + pick(400);
    // A single tick or a short burst of 1 to 120 ticks; only the countdown gets a long burst of 1
    // to 400.
    int count = burst ? shortBurst : 1;
    // A burst goes to the trainer's countdown whenever one runs, so that its time can run out.
    const bool toCountdown = burst && chance(60);
    // When several countdowns run, the last found in the list is chosen.
    for (int i = 0; toCountdown && i < running.size(); ++i) {
        if (see(running[i].first).table->isCountdown(running[i].second)) {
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
    // The burst ends early when the timer stops or its window deletes it; each tick is checked and
    // counted as its own event.
    for (int i = 0; i < count && timer && timer->isActive(); ++i) {
        what = QStringLiteral("tick %1 of %2 (%3 of %4)").arg(timer->objectName(), nameOf(slot)).arg(i + 1).arg(count);
        const Windows before = openWindows();
        snapshotAll();
        boxes.clear();
        answerYes = false;
        act([&] { see(slot).table->tick(timer); });
        ++figures.ticks;
        finishEvent(slot, [&] { checkBoxes(before); });
        boxes.clear();
        // A failed tick ends the burst, so the report points at the first tick that broke a rule.
        if (eventFailed)
            break;
    }
}

// A piece of sensible work, so that the deep states come up too: a timed exercise set up and
// started, a question asked and answered right, a card line written right, a test answer chosen
// right, a grade asked for, a sheet chosen and saved as a PDF. Counted as one event; every click
// of it is checked.
void Monkey::Impl::eventWork()
{
    // Only windows whose table reports a piece of work it can do now.
    QList<int> eligible;
    for (int slot : openSlots()) {
        if (see(slot).table->canWork())
            eligible.append(slot);
    }
    // Both draws come before the empty check, so they are taken even when the event turns into an
    // opening.
    const int which = pick(int(eligible.size()));
    const int aim = pick(4);
    if (eligible.isEmpty()) {
        eventOpen();
        return;
    }
    const int slot = eligible[which];
    Tracked &k = see(slot);
    // The aim is passed to the table, which builds the presses and a description of the plan.
    const Work work = k.table->work(aim);
    const QList<Press> &presses = work.presses;
    const QString &plan = work.plan;

    QApplication::setActiveWindow(k.window);
    for (int i = 0; i < presses.size() && windowAt(slot); ++i) {
        QList<QWidget *> clicks;
        // A press without a widget stands for clicks the table can name only after the earlier
        // presses, and it is asked at that moment.
        if (presses[i].widget) {
            clicks.append(presses[i].widget);
        } else {
            clicks = k.table->laterClicks();
        }
        for (int j = 0; j < clicks.size() && windowAt(slot); ++j) {
            QWidget *target = clicks[j];
            what = QStringLiteral("%1 in %2 (click %3, %4)").arg(plan, nameOf(slot)).arg(i + 1).arg(target->objectName());
            const Windows before = openWindows();
            snapshotAll();
            boxes.clear();
            answerYes = false;
            // A press's own position is used when it gives one with x at 0 or above, otherwise the
            // middle of the control; clicks named later always go to the middle.
            const QPoint position = presses[i].widget && presses[i].position.x() >= 0 ? presses[i].position : target->rect().center();
            act([&] { clickWidget(target, position, presses[i].listIndex); });
            ++figures.clicks;
            // Last means the final click of the final press; a final press whose later clicks come
            // out empty leaves no last click.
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
            // The first failing click ends the work; it has already been checked.
            if (eventFailed)
                return;
            if (last)
                return;
        }
    }
    // Reached when the work had no clicks, no last click, or the window closed partway; this
    // finishEvent counts the piece as one event.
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
    // False when any rule failed during the event, including a burst of ticks or a piece of work.
    return !eventFailed;
}

// Closes every open window in slot order, answering Yes to each close question.
bool Monkey::Impl::closeAll()
{
    eventFailed = false;
    for (int slot = 0; slot < windowKinds; ++slot) {
        if (!windowAt(slot))
            continue;
        // Each close is its own event, checked and counted.
        closeWithYes(slot, QStringLiteral("close %1 to tidy up").arg(nameOf(slot)));
    }
    return !eventFailed;
}

// Closes an open window, answering Yes where a close question comes, and checks that only a
// mode window asked and that the window is gone.
void Monkey::Impl::closeWithYes(int slot, const QString &description)
{
    // The caller makes sure the window is open; it is closed directly, not through the table.
    what = description;
    const Windows before = openWindows();
    snapshotAll();
    boxes.clear();
    answerYes = true;
    // The window's close question, if it asks one, is answered Yes through pollBox.
    act([&] { windowAt(slot)->close(); });
    finishEvent(slot, [&] {
        checkBoxes(before);
        expect(!windowAt(slot), "the window is gone after closing", slot);
        // Exactly one box from a window that asks before closing, none from the others.
        expect(boxes.size() == (asksBeforeClosing(slot) ? 1 : 0), "only a mode window asks before closing", slot);
    });
    boxes.clear();
}

// Tidies up, then opens each window kind from the menu, checks that it comes fresh, and closes it
// again; one failing window does not stop the others from being tried.
bool Monkey::Impl::cycle()
{
    bool ok = closeAll();
    for (int slot = 0; slot < windowKinds; ++slot) {
        // Reset per slot, so a failure in one slot's opening or closing does not leak into the
        // next.
        eventFailed = false;
        what = QStringLiteral("cycle: open %1 from the menu").arg(nameOf(slot));
        snapshotAll();
        boxes.clear();
        act([&] { openWindow(slot, 1); });
        ++figures.windowsOpened;
        finishEvent(slot, [&] {
            expect(windowAt(slot) != nullptr && boxes.isEmpty(), "the menu item opens its window without a question", slot);
            if (windowAt(slot))
                see(slot).table->checkFresh();
        });
        // A window that did not open cannot be closed and fails the cycle.
        if (!windowAt(slot)) {
            ok = false;
            continue;
        }
        closeWithYes(slot, QStringLiteral("cycle: close %1").arg(nameOf(slot)));
        // Counted even if the close broke a rule; the rule shows up in ok and the violations.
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

// Each call runs one random event and returns whether it kept every rule.
bool Monkey::step() { return d->step(); }
bool Monkey::cycleAllWindows() { return d->cycle(); }
bool Monkey::closeAll() { return d->closeAll(); }
// Read at every finishEvent; 0 stops the full event loop flushes.
void Monkey::setFlushInterval(int n) { d->flushEvery = n; }
// Also read in see() when a window is first seen, so it takes effect on already tracked windows
// only at the next paint sample.
void Monkey::setPaintInterval(int n) { d->paintEvery = n; }
std::uint64_t Monkey::seed() const { return d->seed; }
const Figures &Monkey::figures() const { return d->figures; }
const QStringList &Monkey::violations() const { return d->violations; }
const QStringList &Monkey::qtWarnings() const { return d->warnings; }
shell::Launcher &Monkey::launcher() { return *d->launcher; }

// Live heap in kilobytes: the sanitizer's count of allocated bytes, or glibc's in-use heap plus
// mmapped blocks; 0 where neither is available.
long heapKilobytes()
{
#if defined(__SANITIZE_ADDRESS__)
    // The allocator's current bytes, divided down to whole kilobytes.
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
#elif defined(__GLIBC__)
    // uordblks counts bytes in use on the heap and hblkhd bytes in mmapped blocks; both are
    // needed, since large allocations bypass the heap.
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
#else
    return 0;
#endif
}

// The VmRSS figure from the process status file, in kilobytes; 0 when the file cannot be read or
// has no such line.
long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The whole file is read and split into lines, each searched for the resident-size entry.
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // A line such as "VmRSS:    123456 kB" gives "123456 kB" after the label is cut and
        // trimmed, and its first word, 123456, is returned.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

} // namespace monkey
