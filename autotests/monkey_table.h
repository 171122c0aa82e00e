// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "monkey.h"
#include "shell/launcher.h"

#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QTimer;

// What the monkey's driver (monkey.cpp) knows of one window kind, and the table it checks the
// window against. Each window's table stands beside that window's tests:
//   monkey_trainerwindow.cpp  beside tst_trainerwindow.cpp
//   monkey_cardwindow.cpp     beside tst_cardwindow.cpp
//   monkey_testwindow.cpp     beside tst_testwindow.cpp
//   monkey_printwindow.cpp    beside tst_paper.cpp
//   monkey_shell.cpp          beside tst_shell.cpp (the main window, help and about)
// A table says what may respond in each state of its window, which bounds its counters and fields
// keep, what one event may change and what a click must change. It never draws a random number:
// every choice of the pupil is the driver's, so one seed replays the same events.
namespace monkey {

// Where a table reports a broken rule; the driver adds the seed and the event.
class Rules
{
public:
    using Sink = std::function<void(const QString &)>;
    Rules(QString window, Sink sink);

    // The window's object name, which starts every rule it reports.
    const QString &window() const { return m_window; }
    // Reports a rule as written.
    void fail(const QString &rule) const;
    // Reports "window: rule" unless the condition holds.
    void expect(bool condition, const char *rule) const;
    // Reports "window: control reads «actual», should read «wanted»" unless they are equal.
    void expectText(const QString &actual, const QString &wanted, const char *control) const;

private:
    QString m_window;
    Sink m_sink;
};

// A control the pupil presses in a piece of sensible work; a list takes the item listIndex.
// A press without a widget stands for the clicks the table names once its turn comes.
struct Press {
    QWidget *widget = nullptr;
    int listIndex = -1;
    QPoint position{-1, -1}; // where the finger lands; the middle of the control unless set
};

struct Work {
    QString plan; // what the pupil means to do, for the report
    QList<Press> presses;
};

// The table of one open window. The driver creates it when it first sees the window and drops it
// when another window of the kind comes.
class WindowTable
{
public:
    WindowTable(QWidget *window, Rules rules, Figures &figures);
    virtual ~WindowTable();

    WindowTable(const WindowTable &) = delete;
    WindowTable &operator=(const WindowTable &) = delete;

    // The window's own state that its controls do not show, for the fingerprint of everything a
    // pupil can see: equal fingerprints, unchanged window.
    virtual QString fingerprint() const { return {}; }
    // Takes the state one event may change, before the event.
    virtual void snapshot() {}
    // The table of states and the bounds of the counters and fields; when `targeted`, also what
    // the event may have changed since snapshot().
    virtual void check(bool /*targeted*/) {}
    // The window has just been opened.
    virtual void checkFresh() {}
    // What a click on `target` at `position` must have changed (`disabled`: it did not respond).
    virtual void checkClick(QWidget * /*target*/, QPoint /*position*/, bool /*disabled*/) {}
    // The texts of the boxes this window showed in one event; it was open before and after it.
    virtual void checkMessages(const QStringList & /*texts*/) {}

    // Calls the handler of one of the window's clocks, as its timeout would.
    virtual void tick(QTimer * /*timer*/) {}
    // Whether the clock counts a limit down; a burst of ticks aims at such a clock.
    virtual bool isCountdown(const QTimer * /*timer*/) const { return false; }
    // Closes the window in one of the pupil's ways (0, 1 or 2); all of them ask the same.
    virtual void close(int /*how*/) { window->close(); }

    // Pasting: the field that takes typing, and the fields locked for the physical keyboard.
    virtual QLineEdit *typeableField() const { return nullptr; }
    virtual QList<QLineEdit *> lockedFields() const { return {}; }

    // A piece of sensible work, so that the deep states come up too: whether there is one now,
    // the presses of it for the driver's `aim` (0..3), and the clicks of a press without a widget.
    virtual bool canWork() const { return false; }
    virtual Work work(int /*aim*/) { return {}; }
    virtual QList<QWidget *> laterClicks() const { return {}; }

protected:
    QWidget *const window;
    const Rules rules;
    Figures &figures;
};

using TableMaker = std::unique_ptr<WindowTable> (*)(QWidget *window, Rules rules, Figures &figures);

template<typename Table>
std::unique_ptr<WindowTable> makeTable(QWidget *window, Rules rules, Figures &figures)
{
    return std::make_unique<Table>(window, std::move(rules), figures);
}

// One window kind as the driver sees it.
struct WindowFacts {
    shell::WindowKind kind = shell::WindowKind::Help;
    int variant = 0;           // 1..10 for a test
    QString menuItem;          // the main window's menu item that opens it
    QString objectName;
    QString closeTitle;        // the title of its close question; empty: it closes without one
    QList<QPair<QString, QString>> messages; // the other boxes it may show (title, text), with OK only
    QStringList leftAlone;     // controls the monkey never clicks (the table says why)
    TableMaker table = makeTable<WindowTable>;
};

WindowFacts trainerWindowFacts();         // monkey_trainerwindow.cpp
WindowFacts cardWindowFacts();            // monkey_cardwindow.cpp
WindowFacts testWindowFacts(int variant); // monkey_testwindow.cpp
WindowFacts helpWindowFacts();            // monkey_shell.cpp
WindowFacts aboutWindowFacts();           // monkey_shell.cpp
WindowFacts printWindowFacts();           // monkey_printwindow.cpp

// The main window's question before the program ends.
struct QuitQuestion {
    QString window;   // the main window's object name
    QString menuItem; // its menu item that asks it
    QString title;
    QString text;
};
QuitQuestion quitQuestion(); // monkey_shell.cpp

// --- helpers of the tables ---------------------------------------------------------------------

// Ends the run: the window lacks a control its table reads.
[[noreturn]] void missingControl(const QWidget *window, const char *name);

// The named control of a window; the monkey cannot go on without it.
template<typename T = QWidget>
T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        missingControl(window, name);
    return found;
}

// " 7": one space, then the digits.
QString spaced(qint64 value);
// " 1 мин. 5 сек.", as the work clocks show it.
QString clockOf(qint64 seconds);

} // namespace monkey
