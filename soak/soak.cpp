// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The long run of the monkey: N random events checked one by one, then every window kind opened
// and closed C times, with the resident memory sampled at the start, along the way and at the end.
//
//   cifrograi_soak --events 1000000 --seed 1 --cycles 10000 [--flush 64] [--paint 997] [--progress 50000]
//
// --flush K: pending events are processed after every K-th event (0: only inside message boxes).
// --paint P: every open window is painted after every P-th event (1: after each, 0: never).
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise. Exits with 1 when any
// rule was broken.

#include "monkey.h"
#include "ui/application.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Defaults used when a flag is not given. flush and paint are passed to the Monkey setters, and
// progress sets how many events pass between progress reports.
struct Options {
    std::uint64_t events = 10000;
    std::uint64_t seed = 1;
    std::uint64_t cycles = 100;
    int flush = 64;
    int paint = 997;
    std::uint64_t progress = 50000;
};

// Returns false for an unknown flag, a flag without a following value, or a value with trailing
// non-digits. main() then prints the usage line and exits with 2.
bool parse(int argc, char **argv, Options &o)
{
    for (int i = 1; i < argc; ++i) {
        // The lambda captures i by reference and increments it past the value it reads, so the
        // outer loop resumes at the argument after the value.
        const auto value = [&](std::uint64_t &out) {
            if (i + 1 >= argc)
                return false;
            char *end = nullptr;
            // Parses in base 10 and accepts the value only when parsing stopped at the string's
            // end. For example, "64" passes and "64k" fails.
            out = std::strtoull(argv[++i], &end, 10);
            return end && *end == '\0';
        };
        // A scratch value shared by --flush and --paint, narrowed to int after parsing.
        std::uint64_t flush = 0;
        if (!std::strcmp(argv[i], "--events")) {
            if (!value(o.events))
                return false;
        } else if (!std::strcmp(argv[i], "--seed")) {
            if (!value(o.seed))
                return false;
        } else if (!std::strcmp(argv[i], "--cycles")) {
            if (!value(o.cycles))
                return false;
        } else if (!std::strcmp(argv[i], "--flush")) {
            if (!value(flush))
                return false;
            o.flush = int(flush);
        } else if (!std::strcmp(argv[i], "--paint")) {
            if (!value(flush))
                return false;
            o.paint = int(flush);
        } else if (!std::strcmp(argv[i], "--progress")) {
            // A progress of 0 is rejected because it is the step added to nextProgress; with 0 the
            // threshold would never move.
            if (!value(o.progress) || o.progress == 0)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// Resident memory and live heap, each with its start, peak and latest value.
struct Memory {
    long start = 0;
    long peak = 0;
    long last = 0;
    long heapStart = 0;
    long heapPeak = 0;
    long heapLast = 0;
    // Updates the latest resident and heap values and raises the peaks, then returns the resident
    // value only. Callers read heapLast for the heap figure.
    long sample()
    {
        last = monkey::residentKilobytes();
        peak = std::max(peak, last);
        heapLast = monkey::heapKilobytes();
        heapPeak = std::max(heapPeak, heapLast);
        return last;
    }
};

// Converts kilobytes to megabytes, for example 2048 → 2.0.
double mb(long kilobytes) { return kilobytes / 1024.0; }

} // namespace

int main(int argc, char **argv)
{
    // The platform is set before QApplication is constructed, since the platform plugin is chosen
    // then. An existing QT_QPA_PLATFORM is left as it is.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s --events N --seed S --cycles C [--flush K] [--paint P] [--progress N]\n", argv[0]);
        return 2;
    }

    QApplication app(argc, argv);
    gui::initApplication(app);

    Memory memory;
    QElapsedTimer clock;
    clock.start();
    monkey::Monkey m(options.seed);
    m.setFlushInterval(options.flush);
    m.setPaintInterval(options.paint);
    // How much drawing the run did: every paint event of every widget.
    struct PaintCounter : QObject {
        long paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    app.installEventFilter(&counter);
    // The first sample gives both start values. heapStart is copied from heapLast because sample()
    // returns only the resident figure.
    memory.start = memory.sample();
    memory.heapStart = memory.heapLast;
    std::printf("soak: seed %llu, %llu events, %llu cycles, platform %s\n", (unsigned long long)options.seed,
                (unsigned long long)options.events, (unsigned long long)options.cycles,
                qPrintable(QGuiApplication::platformName()));
    std::printf("rss at start: %.1f MB, heap %.1f MB\n", mb(memory.start), mb(memory.heapStart));
    std::fflush(stdout);

    // report() prints violations from where it last stopped, up to the first 50 in total. Each one
    // is printed once, and later ones are only counted.
    qsizetype printed = 0;
    const auto report = [&] {
        for (; printed < m.violations().size() && printed < 50; ++printed)
            std::printf("VIOLATION %s\n", qPrintable(m.violations()[printed]));
    };

    // The random events.
    std::uint64_t nextProgress = options.progress;
    // step() advances figures().events. The check uses >= so a report is not skipped when one step
    // counts more than one event. With progress 50000, reports fall at 50000, 100000 and so on.
    while (m.figures().events < options.events) {
        m.step();
        if (m.figures().events >= nextProgress) {
            nextProgress += options.progress;
            report();
            std::printf("events %llu  violations %lld  rss %.1f MB  heap %.1f MB  %.0f s\n",
                        (unsigned long long)m.figures().events, (long long)m.violations().size(), mb(memory.sample()),
                        mb(memory.heapLast), clock.elapsed() / 1000.0);
            std::fflush(stdout);
        }
    }
    // Closes every window the random phase left open before its figures and memory are reported.
    m.closeAll();
    report();
    // Captured now because the summary prints this figure apart from figures().events at the end.
    const std::uint64_t randomEvents = m.figures().events;
    const double eventSeconds = clock.elapsed() / 1000.0;
    std::printf("random events done: %llu events in %.0f s, rss %.1f MB\n", (unsigned long long)randomEvents, eventSeconds,
                mb(memory.sample()));
    std::fflush(stdout);

    // Every window kind, opened and closed again and again.
    const long cyclesStart = memory.sample();
    // Heap level before the cycle phase, printed beside the final figures to compare growth across
    // the cycles.
    const long cyclesHeapStart = memory.heapLast;
    // Reports about twenty times over the cycles, at least once per cycle: 10000 cycles report
    // every 500, while 10 cycles give 10/20 = 0, raised to 1. The last cycle always reports.
    const std::uint64_t cycleProgress = std::max<std::uint64_t>(1, options.cycles / 20);
    for (std::uint64_t cycle = 1; cycle <= options.cycles; ++cycle) {
        m.cycleAllWindows();
        if (cycle % cycleProgress == 0 || cycle == options.cycles) {
            report();
            std::printf("cycles %llu  violations %lld  rss %.1f MB  heap %.1f MB  %.0f s\n", (unsigned long long)cycle,
                        (long long)m.violations().size(), mb(memory.sample()), mb(memory.heapLast), clock.elapsed() / 1000.0);
            std::fflush(stdout);
        }
    }
    m.closeAll();
    report();
    // A last sample so the end values and the peaks include the state after the final closeAll().
    memory.sample();

    const monkey::Figures &f = m.figures();
    std::printf("\n== soak figures ==\n");
    std::printf("seed                  %llu\n", (unsigned long long)options.seed);
    std::printf("random events         %llu (clicks %llu, keys %llu, pastes %llu of %llu characters, ticks %llu)\n",
                (unsigned long long)randomEvents, (unsigned long long)f.clicks, (unsigned long long)f.keys,
                (unsigned long long)f.pastes, (unsigned long long)f.pastedCharacters, (unsigned long long)f.ticks);
    std::printf("cycles                %llu (each opens and closes all %d window kinds)\n", (unsigned long long)options.cycles,
                monkey::Monkey::windowKinds);
    std::printf("checked events        %llu\n", (unsigned long long)f.events);
    std::printf("windows opened/closed %llu / %llu\n", (unsigned long long)f.windowsOpened, (unsigned long long)f.windowsClosed);
    std::printf("message boxes         %llu answered\n", (unsigned long long)f.boxesAnswered);
    std::printf("states seen: trainer %llu/%llu/%llu/%llu/%llu, cards %llu/%llu/%llu, tests %llu/%llu\n",
                (unsigned long long)f.trainerStates[0], (unsigned long long)f.trainerStates[1],
                (unsigned long long)f.trainerStates[2], (unsigned long long)f.trainerStates[3],
                (unsigned long long)f.trainerStates[4], (unsigned long long)f.cardStates[0],
                (unsigned long long)f.cardStates[1], (unsigned long long)f.cardStates[2],
                (unsigned long long)f.testPhases[0], (unsigned long long)f.testPhases[1]);
    std::printf("print window          %llu/%llu (nothing/something to print), %llu PDF files saved and checked\n",
                (unsigned long long)f.printStates[0], (unsigned long long)f.printStates[1], (unsigned long long)f.pdfsSaved);
    std::printf("violations            %lld\n", (long long)m.violations().size());
    std::printf("toolkit warnings      %llu\n", (unsigned long long)f.qtWarnings);
    for (const QString &warning : m.qtWarnings())
        std::printf("  warning: %s\n", qPrintable(warning));
    std::printf("rss start/peak/end    %.1f / %.1f / %.1f MB (before the cycles %.1f MB)\n", mb(memory.start), mb(memory.peak),
                mb(memory.last), mb(cyclesStart));
    std::printf("heap start/peak/end   %.1f / %.1f / %.1f MB (before the cycles %.1f MB)\n", mb(memory.heapStart),
                mb(memory.heapPeak), mb(memory.heapLast), mb(cyclesHeapStart));
    std::printf("paint events          %ld (%llu samples of every open window)\n", counter.paints,
                (unsigned long long)f.paintSamples);
    std::printf("wall time             %.0f s (random events %.0f s)\n", clock.elapsed() / 1000.0, eventSeconds);
    std::fflush(stdout);
    // Exits with 1 when any violation was recorded and with 0 otherwise. Bad arguments exit with 2
    // earlier.
    return m.violations().isEmpty() ? 0 : 1;
}
