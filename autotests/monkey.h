// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

namespace shell {
class Launcher;
}

// A seeded random pupil. It drives the whole program the way a user can: it opens windows from
// the main window's menu and closes them (answering the close question Yes or No through the real
// box), clicks the enabled controls of the open windows, presses keys into the focused widgets,
// pastes arbitrary Unicode into the text fields, lets the windows' clocks tick and answers every
// message box. After every event it checks each open window against the table of its states and
// the bounds of its counters and fields, and records any broken rule.
// Each window's table stands beside that window's tests (monkey_table.h lists them).
//
// The clocks belong to the monkey: the windows' one-second timers keep running (their state is
// part of what is checked) but their timeouts are held back, and the monkey calls a running
// timer's tick handler itself. So one seed replays the same events, whatever the wall clock does.
// Only the trainer's questions and the examples of a printed sheet differ from run to run (their
// generator is seeded from the clock); the monkey's own choices never depend on them.
namespace monkey {

struct Figures {
    std::uint64_t events = 0;      // events run and checked (a tick of a burst is one event)
    std::uint64_t windowsOpened = 0;
    std::uint64_t windowsClosed = 0;
    std::uint64_t clicks = 0;
    std::uint64_t keys = 0;
    std::uint64_t pastes = 0;
    std::uint64_t pastedCharacters = 0;
    std::uint64_t ticks = 0;
    std::uint64_t boxesAnswered = 0;
    std::uint64_t qtWarnings = 0;  // warnings of the toolkit other than the test library's noise
    std::uint64_t paintSamples = 0;
    // How often a checked window stood in each state of its table (summed over windows).
    std::array<std::uint64_t, 5> trainerStates{}; // settings, ready, question pending, limit reached, graded
    std::array<std::uint64_t, 3> cardStates{};    // no card, card in progress, card reviewed
    std::array<std::uint64_t, 2> testPhases{};    // answering, reviewed
    std::array<std::uint64_t, 2> printStates{};   // nothing to print, something to print
    std::uint64_t pdfsSaved = 0;                  // PDF files the print window wrote and the monkey checked
};

class Monkey
{
public:
    // Creates the main window with its launcher, as the program starts.
    explicit Monkey(std::uint64_t seed);
    ~Monkey();

    Monkey(const Monkey &) = delete;
    Monkey &operator=(const Monkey &) = delete;

    // One random event followed by the check of every open window. Returns false when a rule
    // was broken by this event.
    bool step();

    // Opens every window kind from the menu and closes it again (Yes to the close question),
    // checking each window fresh after opening and gone after closing. Windows left open by
    // earlier events are closed first.
    bool cycleAllWindows();

    // Closes every open window (Yes), leaving only the main window.
    bool closeAll();

    // Pending events (repaints, window-system events) are processed after every n-th event;
    // 0 leaves them to the message boxes' own loops. Closed windows are deleted after every event.
    void setFlushInterval(int n);
    // How often the windows are painted: 1 after every event (the default), n > 1 every open
    // window once after every n-th event, 0 never. Between samples the windows stay shown for
    // the program, with every state as it is, but nothing is drawn; drawing the pictures of a
    // new window is most of the cost of opening it.
    void setPaintInterval(int n);

    std::uint64_t seed() const;
    const Figures &figures() const;
    // "seed S, event N (what was done): the rule that broke", first to last.
    const QStringList &violations() const;
    // The toolkit's own warnings that were seen, at most a few.
    const QStringList &qtWarnings() const;

    shell::Launcher &launcher();

    // The windows that can be open: 0 cards, 1..10 test variants, 11 trainer, 12 help, 13 about,
    // 14 print.
    static constexpr int windowKinds = 15;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// VmRSS of this process from /proc/self/status, in kB (0 if unknown).
long residentKilobytes();

// The bytes the program holds allocated on the heap, in kB: what the allocator hands out, without
// its own free lists, caches or (under AddressSanitizer) quarantine; 0 if unknown.
long heapKilobytes();

} // namespace monkey
