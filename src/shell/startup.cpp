// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/startup.h"

#include "ui/platform.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>

namespace shell {

std::optional<int> readCommandLine(int argc, char *argv[], CommandLine &options)
{
    auto parsed = parseCommandLine(gui::programArguments(argc, argv));
    if (const auto *bad = std::get_if<CommandLineError>(&parsed)) {
        gui::writeText(gui::Stream::Error, bad->message);
        return 2;
    }
    options = std::get<CommandLine>(std::move(parsed));
    switch (options.request) {
    case CommandLine::Request::Help:
        gui::writeText(gui::Stream::Output, commandLineHelp());
        return 0;
    case CommandLine::Request::Version:
        gui::writeText(gui::Stream::Output, versionLine());
        return 0;
    case CommandLine::Request::Run:
        break;
    }
    return std::nullopt;
}

double queryAutoScaleFactor(char *programName)
{
    // The toolkit reads QT_SCALE_FACTOR once, when an application object is created, and only
    // an application object connects to the display and knows its screens. So the screen is
    // asked by a short-lived QGuiApplication of its own, made and destroyed here before the
    // real one: the toolkit supports creating an application object again after the last one
    // is gone (it tears down the platform connection and rebuilds every per-application state,
    // the scale factor included, in the next constructor). The probe gets no arguments but
    // the program's name and reads the same environment, QT_QPA_PLATFORM included, so it
    // opens the same platform and the same display the program will; it creates no window. It
    // runs unscaled, so the available geometry is in the platform's own logical pixels, the
    // ones QT_SCALE_FACTOR multiplies.
    const QByteArray userFactor = qgetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCALE_FACTOR");
    QSize available;
    {
        int probeArgc = 1;
        char *probeArgv[] = {programName, nullptr};
        QGuiApplication probe(probeArgc, probeArgv);
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            available = screen->availableGeometry().size();
    }
    if (!userFactor.isNull())
        qputenv("QT_SCALE_FACTOR", userFactor);
    return autoScaleFactor(available);
}

void settleScaleFactor(const CommandLine &options, char *programName)
{
    double factor = 1.0;
    switch (options.scale) {
    case CommandLine::Scale::Unset:
        return;
    case CommandLine::Scale::Fixed:
        factor = options.factor;
        break;
    case CommandLine::Scale::Auto:
        factor = queryAutoScaleFactor(programName);
        break;
    }
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 8));
}

} // namespace shell
