// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures start-up (also at scale factors 1.5 and 2), window opening, memory and handler costs
// of the program against a bare Qt window of the same size and menu. Prints a table of medians;
// asserts nothing.
//
//   cifrograi_bench            the whole table (spawns itself for the per-process figures)
//   cifrograi_bench startup    only the start-up figures at scale 1 (the Windows build under Wine)
//   cifrograi_bench child MODE one measurement in a fresh process (used by the table)
//   cifrograi_bench paper      the worksheets' rows alone

#include "paper/sheetpainter.h"
#include "paper/worksheet.h"
#include "shell/launcher.h"
#include "shell/mainwindow.h"
#include "testmode/testcatalogue.h"
#include "testmode/testfile.h"
#include "ui/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Measures start-up to the first painted frame, peak memory, window opening, handler, test-file
// and worksheet costs, and prints each as a table row of medians. For the per-process figures,
// main() spawns this same executable with "child MODE". Each child builds a PaintWatcher, shows
// either the program's main window or a bare look-alike, and prints "milliseconds kilobytes" for
// spawn() to parse. The remaining figures are taken inside the parent, after the table's first
// rows, by timeOpening(), measureHandlers() and measureWorksheets(). The start time is read during
// static initialisation, so both child kinds count library loading and the application's
// construction alike.
const Clock::time_point processStart = Clock::now(); // before main(): same for both kinds of child

// The duration is taken in double milliseconds, so sub-millisecond fractions survive; perCallUs()
// multiplies by 1000 for microseconds.
double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// VmHWM is the peak resident set in kB. A line such as "VmHWM:   123456 kB" loses its
// six-character tag, is trimmed to "123456 kB", and its first field gives 123456. The result is -1
// where the file cannot be opened or has no such line.
long peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// The vector is taken by value, so sorting leaves the caller's samples in order. Empty input gives
// 0. An even count averages the middle pair, e.g. {1, 3, 5, 7} gives (3 + 5) / 2 = 4.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Notes when a top-level widget has been painted and the outermost event that painted it
// (an expose or an update request) has been handled: the frame is on its way to the screen.
class PaintWatcher : public QApplication
{
public:
    using QApplication::QApplication;

    // Resets both flags, so only paints delivered after this call count towards the watched
    // window's first frame.
    void watch(QWidget *window)
    {
        m_target = window;
        m_painted = false;
        m_done = false;
    }
    bool done() const { return m_done; }

    // Events nest, since an expose or update request sends paint events from inside its own
    // handling, so m_depth counts the nesting. A paint to any widget of the target window sets
    // m_painted. m_done is set only when the outermost notify returns, e.g. update request at
    // depth 1, child paint at depth 2, done when depth is back to 0.
    bool notify(QObject *receiver, QEvent *event) override
    {
        ++m_depth;
        if (event->type() == QEvent::Paint && m_target && receiver->isWidgetType()
            && static_cast<QWidget *>(receiver)->window() == m_target)
            m_painted = true;
        const bool result = QApplication::notify(receiver, event);
        if (--m_depth == 0 && m_painted)
            m_done = true;
        return result;
    }

    // Shows nothing itself: waits until the watched window's first frame is painted.
    void waitForFirstFrame()
    {
        // The five-second guard ends the wait even if the window never paints; each processEvents
        // call blocks for at most 5 ms.
        QElapsedTimer guard;
        guard.start();
        while (!m_done && guard.elapsed() < 5000)
            processEvents(QEventLoop::AllEvents, 5);
    }

private:
    QWidget *m_target = nullptr;
    bool m_painted = false;
    bool m_done = false;
    int m_depth = 0;
};

// Builds the same menu tree and title as the program's main window and fixes the size at a 676 by
// 472 client area plus the menu bar's height. The caller owns the window and deletes it.
QMainWindow *makeBareWindow()
{
    auto *window = new QMainWindow;
    window->setCentralWidget(new QWidget);
    QMenu *program = window->menuBar()->addMenu(QStringLiteral("Программа"));
    program->addAction(QStringLiteral("Карточки с заданиями"));
    QMenu *tests = program->addMenu(QStringLiteral("Тесты"));
    for (int i = 1; i <= 10; ++i)
        tests->addAction(QStringLiteral("Вариант %1").arg(i));
    program->addAction(QStringLiteral("Тренажер устного счета"));
    QMenu *help = window->menuBar()->addMenu(QStringLiteral("Справка"));
    help->addAction(QStringLiteral("Вызов справки"));
    help->addAction(QStringLiteral("О программе..."));
    window->menuBar()->addAction(QStringLiteral("Выход"));
    window->setWindowTitle(QStringLiteral("Цифрограй"));
    window->setFixedSize(676, 472 + window->menuBar()->sizeHint().height());
    return window;
}

struct Kind {
    const char *label;
    shell::WindowKind kind;
    int variant;
};
// The variant is passed to Launcher::open(); the test window gets variant 1, the others 0.
const Kind kinds[] = {
    {"Form1 (trainer)", shell::WindowKind::Trainer, 0},
    {"frmKartochka (cards)", shell::WindowKind::Cards, 0},
    {"frmTest1 (test)", shell::WindowKind::Test, 1},
    {"frmHelp", shell::WindowKind::Help, 0},
    {"frmabout2", shell::WindowKind::About, 0},
};

// ---- one measurement per process ----------------------------------------------------------

int runChild(int argc, char *argv[], const QByteArray &mode)
{
    // The watcher must be the application object itself, or its notify override would never see
    // the events.
    PaintWatcher app(argc, argv);
    // Bare modes skip gui::initApplication(), so the bare window runs without the program's
    // application-wide setup.
    if (mode == "bare-start" || mode == "bare-rss") {
        QMainWindow *window = makeBareWindow();
        app.watch(window);
        window->show();
        app.waitForFirstFrame();
        // This "ms kB" line is exactly what spawn() splits into its two fields.
        std::printf("%.3f %ld\n", msSince(processStart), peakRssKb());
        delete window;
        return 0;
    }
    gui::initApplication(app);
    shell::Launcher launcher;
    shell::MainWindow window(&launcher);
    app.watch(&window);
    window.show();
    app.waitForFirstFrame();
    // The start-up time is taken before the extra windows open, so in app-all mode they affect
    // only the memory figure.
    const double startMs = msSince(processStart);
    if (mode == "app-all") {
        // Cards, ten test variants, trainer, help and about make fourteen more windows, fifteen
        // with the main one. The 300 ms settle loop below lets them paint before peak RSS is read.
        launcher.open(shell::WindowKind::Cards);
        for (int v = 1; v <= 10; ++v)
            launcher.open(shell::WindowKind::Test, v);
        launcher.open(shell::WindowKind::Trainer);
        launcher.open(shell::WindowKind::Help);
        launcher.open(shell::WindowKind::About);
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300)
            app.processEvents(QEventLoop::AllEvents, 10);
    }
    std::printf("%.3f %ld\n", startMs, peakRssKb());
    return 0;
}

// `scale` sets QT_SCALE_FACTOR for the child (empty: as this process has it).
std::pair<double, double> spawn(const QString &self, const QString &mode, const QString &scale = {})
{
    // With an empty scale the child inherits this process's environment unchanged.
    QProcess child;
    if (!scale.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        child.setProcessEnvironment(environment);
    }
    child.start(self, {QStringLiteral("child"), mode});
    child.waitForFinished(20000);
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    // Output that is not exactly two fields yields -1, -1.
    if (parts.size() != 2)
        return {-1, -1};
    return {parts[0].toDouble(), parts[1].toDouble()};
}

// ---- the table ----------------------------------------------------------------------------

void row(const char *what, double value, const char *unit, const QString &note = {})
{
    // The value column is 10 + 1 + 3 = 14 characters wide, matching the header's %14s.
    std::printf("| %-46s | %10.3f %-3s | %s\n", what, value, unit, qPrintable(note));
}

// Times from just before open() to the first painted frame. A null window gives -1. close() runs
// after the time is taken, so closing costs are excluded.
double timeOpening(PaintWatcher &app, const std::function<QWidget *()> &open, const std::function<void(QWidget *)> &close)
{
    const auto t0 = Clock::now();
    QWidget *window = open();
    if (!window)
        return -1;
    app.watch(window);
    app.waitForFirstFrame();
    const double ms = msSince(t0);
    close(window);
    return ms;
}

// f receives the call index; each call is one sample in microseconds, and the result is their
// median.
template<typename F>
double perCallUs(int calls, F &&f)
{
    std::vector<double> samples;
    for (int i = 0; i < calls; ++i) {
        const auto t0 = Clock::now();
        f(i);
        samples.push_back(msSince(t0) * 1000.0);
    }
    return median(samples);
}

// Deleting the window directly skips any close handling. processEvents() then flushes what the
// deletion posted before the next measurement.
void closeQuietly(QWidget *window)
{
    // The benchmark discards windows without their close question.
    window->hide();
    delete window;
    QApplication::processEvents();
}

} // namespace

// The handler costs reach the windows through their controls' object names.
void measureHandlers(PaintWatcher &app, shell::Launcher &launcher);
void measureWorksheets();

int main(int argc, char *argv[])
{
    // A child dispatches before anything else, so it builds its own PaintWatcher and prints only
    // its one line.
    if (argc >= 3 && QByteArray(argv[1]) == "child")
        return runChild(argc, argv, QByteArray(argv[2]));

    // "startup" keeps only the scale-1 start-up figures and skips app-all children.
    const bool startupOnly = argc >= 2 && QByteArray(argv[1]) == "startup";
    const int runs = 15;
    // The application object exists before the paper branch, since the worksheet code paints and
    // writes PDF files.
    PaintWatcher app(argc, argv);
    if (argc >= 2 && QByteArray(argv[1]) == "paper") { // the worksheets' rows alone
        measureWorksheets();
        return 0;
    }
    // The executable's own path, used to spawn the children.
    const QString self = QCoreApplication::applicationFilePath();
    std::printf("platform: %s, %d runs per figure, medians\n\n", qPrintable(QGuiApplication::platformName()), runs);

    // (a) start-up to the first painted frame, and (c) peak memory, in fresh processes, alternating.
    std::vector<double> appStart, bareStart, appRss, bareRss, allRss;
    // Program and bare children alternate within each run, so drift in machine load affects both
    // figures alike.
    for (int i = 0; i < runs; ++i) {
        auto [a, ar] = spawn(self, QStringLiteral("app-start"));
        auto [b, br] = spawn(self, QStringLiteral("bare-start"));
        // In startup mode zeros are pushed; the memory rows that would use them are never printed,
        // because main() returns first.
        auto [c, cr] = startupOnly ? std::pair(0.0, 0.0) : spawn(self, QStringLiteral("app-all"));
        appStart.push_back(a);
        bareStart.push_back(b);
        appRss.push_back(ar);
        bareRss.push_back(br);
        allRss.push_back(cr);
        (void)c;
    }
    std::printf("| %-46s | %14s | %s\n", "figure", "value", "note");
    std::printf("|%s|%s|%s\n", std::string(48, '-').c_str(), std::string(16, '-').c_str(), "------");
    // This is the ratio of the two medians, not the median of per-run ratios.
    const double ratio = median(appStart) / median(bareStart);
    row("(a) start-up to first frame, program", median(appStart), "ms");
    row("(a) start-up to first frame, bare window", median(bareStart), "ms");
    row("(a) ratio program / bare", ratio, "", QStringLiteral("target <= 1.15"));
    if (startupOnly)
        return 0;
    // The same at the scale factors of classroom screens, against a bare window at that factor.
    for (const char *scale : {"1.5", "2"}) {
        std::vector<double> scaledApp, scaledBare;
        for (int i = 0; i < runs; ++i) {
            scaledApp.push_back(spawn(self, QStringLiteral("app-start"), QLatin1String(scale)).first);
            scaledBare.push_back(spawn(self, QStringLiteral("bare-start"), QLatin1String(scale)).first);
        }
        const QString note = QStringLiteral("program %1 ms, bare %2 ms, target <= 1.15")
                                 .arg(median(scaledApp), 0, 'f', 3)
                                 .arg(median(scaledBare), 0, 'f', 3);
        row(qPrintable(QStringLiteral("(a) ratio program / bare at scale %1").arg(QLatin1String(scale))),
            median(scaledApp) / median(scaledBare), "", note);
    }
    // RSS arrives in kB; dividing by 1024 gives MB.
    row("(c) peak RSS, main window only", median(appRss) / 1024.0, "MB");
    row("(c) peak RSS, all 15 windows open", median(allRss) / 1024.0, "MB");
    row("(c) peak RSS, bare window", median(bareRss) / 1024.0, "MB");
    row("(c) all 15 windows minus bare", (median(allRss) - median(bareRss)) / 1024.0, "MB",
        QStringLiteral("target <= 20 MB"));

    // (b) from the menu choice to the window's first paint, against a bare window of the same size.
    gui::initApplication(app);
    shell::Launcher launcher;
    for (const Kind &kind : kinds) {
        std::vector<double> samples, bareSamples;
        QSize size;
        // Runs one extra round and drops round 0, per the comment inside.
        for (int i = 0; i < runs + 1; ++i) {
            const double ms = timeOpening(
                app, [&] { return launcher.open(kind.kind, kind.variant); },
                [&](QWidget *w) {
                    // The program window's size is recorded before it closes. The bare window
                    // opened next in the same round takes that size.
                    size = w->size();
                    closeQuietly(w);
                });
            const double bare = timeOpening(
                app,
                [&] {
                    auto *w = new QWidget;
                    w->setFixedSize(size);
                    w->show();
                    return w;
                },
                closeQuietly);
            if (i > 0) { // the first round loads fonts and pictures once for the whole run
                samples.push_back(ms);
                bareSamples.push_back(bare);
            }
        }
        const QString note = QStringLiteral("bare %1 ms, ratio %2, target <= 16 ms")
                                 .arg(median(bareSamples), 0, 'f', 3)
                                 .arg(median(samples) / median(bareSamples), 0, 'f', 2);
        row(qPrintable(QStringLiteral("(b) open %1").arg(QString::fromLatin1(kind.label))), median(samples), "ms", note);
    }

    // Handlers and worksheets are measured in this process, with the launcher already used for the
    // opening rows.
    measureHandlers(app, launcher);
    measureWorksheets();
    return 0;
}

void measureHandlers(PaintWatcher &, shell::Launcher &launcher)
{
    // A null window gives a null button, so a failed open falls through the callers' null checks.
    auto button = [](QWidget *window, const char *name) {
        return window ? window->findChild<QAbstractButton *>(QString::fromLatin1(name)) : nullptr;
    };
    // (d) and (e): a clock tick at the start, and again after ten hours of simulated ticks.
    auto tenHoursOfTicks = [](QWidget *window, const char *timerName, const char *what) {
        // The timer is found by object name. Invoking its timeout signal with a direct connection
        // runs the connected handlers synchronously, with no waiting for the interval.
        auto *timer = window->findChild<QTimer *>(QString::fromLatin1(timerName));
        if (!timer)
            return;
        auto tick = [timer](int) { QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection); };
        const double first = perCallUs(1000, tick);
        // The two measured loops take 1000 ticks each, so 36000 - 2000 more make 36000 in all, ten
        // hours at one tick a second.
        for (int i = 0; i < 36000 - 2000; ++i)
            tick(i);
        const double last = perCallUs(1000, tick);
        row(qPrintable(QStringLiteral("(d) %1").arg(QLatin1String(what))), first, "us");
        row(qPrintable(QStringLiteral("(e) %1 after 10 hours").arg(QLatin1String(what))), last, "us",
            QStringLiteral("ratio to the start %1").arg(last / first, 0, 'f', 2));
    };

    // (d) the heaviest handlers, per call.
    if (QWidget *cards = launcher.open(shell::WindowKind::Cards)) {
        auto *combo = cards->findChild<QComboBox *>(QStringLiteral("cboKart"));
        QAbstractButton *load = button(cards, "cmdChance");
        QAbstractButton *check = button(cards, "cmdRezult");
        if (combo && load && check) {
            std::vector<double> loads, checks;
            for (int i = 0; i < 200; ++i) {
                // i % 100 walks the first hundred entries twice over the 200 rounds, loading and
                // checking a card each time.
                combo->setCurrentIndex(i % 100);
                auto t0 = Clock::now();
                load->click();
                loads.push_back(msSince(t0) * 1000);
                t0 = Clock::now();
                check->click();
                checks.push_back(msSince(t0) * 1000);
            }
            row("(d) loading a card", median(loads), "us");
            row("(d) the card check", median(checks), "us");
            // One more load leaves a card on screen while the card clock's ticks are measured.
            load->click();
            tenHoursOfTicks(cards, "Timer1", "card clock tick");
        }
        closeQuietly(cards);
    }
    if (QWidget *trainer = launcher.open(shell::WindowKind::Trainer)) {
        QAbstractButton *start = button(trainer, "Command5");
        QAbstractButton *ask = button(trainer, "Command1");
        QAbstractButton *enter = button(trainer, "Command2");
        if (start && ask && enter) {
            // Start is clicked once, outside the timing; each timed call is one question and one
            // answer.
            start->click();
            const double us = perCallUs(1000, [&](int) {
                ask->click();
                enter->click();
            });
            row("(d) asking a question and judging it", us, "us");
            tenHoursOfTicks(trainer, "Timer1", "trainer date and clock tick");
        }
        closeQuietly(trainer);
    }
    if (QWidget *test = launcher.open(shell::WindowKind::Test, 1)) {
        tenHoursOfTicks(test, "Timer1", "test clock tick");
        closeQuietly(test);
    }

    // (f) Teachers' test files: the reader at 64 KiB and at 1 MiB (linear: the same time per
    // KiB), and the listing behind «Тесты» with 100 files of 50 questions each.
    auto fileOf = [](qsizetype bytes) {
        // The unit is repeated just past the target and cut to exactly that many bytes. For 65536
        // bytes and a unit of U bytes that is 65536 / U + 1 copies, trimmed to 65536, so the last
        // copy may end part-way.
        const QByteArray unit = "::Q:: Сколько будет 2\\=2? {=4 # да\n~5\n~3}\n\nВопрос\nA) 1\nB) 2\nANSWER: A\n\n";
        return unit.repeated(bytes / unit.size() + 1).left(bytes);
    };
    for (const qsizetype kib : {64, 1024}) {
        const QByteArray bytes = fileOf(kib * 1024);
        std::vector<double> perKib;
        for (int i = 0; i < 9; ++i) {
            const auto t0 = Clock::now();
            testmode::readTestFile(bytes, testmode::TestFileFormat::Gift);
            testmode::readTestFile(bytes, testmode::TestFileFormat::Aiken);
            // Both formats are read per sample, and the total in microseconds is divided by the
            // size in KiB.
            perKib.push_back(msSince(t0) * 1000 / double(kib));
        }
        row(qPrintable(QStringLiteral("(f) reading a %1 KiB test file, per KiB").arg(kib)), median(perKib), "us",
            QStringLiteral("both formats"));
    }
    QTemporaryDir folder;
    if (folder.isValid()) {
        for (int f = 0; f < testmode::maxListedTestFiles; ++f) {
            QFile file(folder.filePath(QStringLiteral("Тест %1.gift").arg(f)));
            // A file that cannot be created stops the writing; the scan then lists fewer files.
            if (!file.open(QIODevice::WriteOnly))
                break;
            for (int n = 0; n < testmode::maxFileQuestions; ++n)
                file.write(QStringLiteral("Сколько будет %1·%2? Посчитай и выбери ответ. {=%3 ~%4 ~%5}\n\n")
                               .arg(n).arg(f).arg(n * f).arg(n * f + 1).arg(n * f + 2).toUtf8());
        }
        // The first scan is timed once; the nine that follow rescan the unchanged folder and give
        // the second row's median.
        testmode::TestCatalogue catalogue({folder.path()});
        auto t0 = Clock::now();
        catalogue.scan();
        row("(f) the tests menu, 100 files of 50 questions", msSince(t0), "ms", QStringLiteral("read and fitted"));
        std::vector<double> again;
        for (int i = 0; i < 9; ++i) {
            t0 = Clock::now();
            catalogue.scan();
            again.push_back(msSince(t0));
        }
        row("(f) the same, opened again unchanged", median(again), "ms");
    }
}

// (g) Worksheets as cifrograi --pdf makes them: the document model and the PDF file written.
void measureWorksheets()
{
    // The temporary folder and the PDFs written into it are removed when it goes out of scope.
    QTemporaryDir paperFolder;
    if (paperFolder.isValid()) {
        // Seven runs, with seeds 0 to 6, build the document model and write it to the same file,
        // overwriting it each time.
        const auto toPdf = [&](const paper::Request &request) {
            std::vector<double> samples;
            for (int i = 0; i < 7; ++i) {
                const auto t0 = Clock::now();
                const auto built = paper::buildDocument(request, trainer::seededSource(std::uint64_t(i)));
                paper::writePdf(std::get<paper::Document>(built), paperFolder.filePath(QStringLiteral("лист.pdf")));
                samples.push_back(msSince(t0));
            }
            return median(samples);
        };
        paper::CardsSheet allCards;
        // Cards 1 to 100, the whole set.
        for (int n = 1; n <= 100; ++n)
            allCards.cards << n;
        row("(g) all 100 cards with the key to PDF", toPdf({{allCards}, true}), "ms", QStringLiteral("target <= 2000 ms"));
        const paper::TrainerSheet examples{{true, true, true, true}, trainer::NumberSize::ThreeDigit, paper::maxExamples};
        row("(g) 200 trainer examples with the key to PDF", toPdf({{examples}, true}), "ms",
            QStringLiteral("target <= 500 ms"));

        // The whole command as a teacher runs it, start-up and fonts included.
        std::vector<double> whole;
        for (int i = 0; i < 7; ++i) {
            QProcess command;
            const auto t0 = Clock::now();
            // Runs the program named at build time, measuring from process start to exit with a
            // 60-second limit, so start-up and font loading are included.
            command.start(QStringLiteral(CIFROGRAI_PROGRAM),
                          {QStringLiteral("--pdf"), paperFolder.filePath(QStringLiteral("все.pdf")),
                           QStringLiteral("cards:1-100"), QStringLiteral("trainer:+-*/:3:200")});
            command.waitForFinished(60000);
            whole.push_back(msSince(t0));
        }
        row("(g) cifrograi --pdf, 100 cards, 200 examples", median(whole), "ms", QStringLiteral("the whole process"));
    }
}
