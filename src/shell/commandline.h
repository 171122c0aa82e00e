// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "paper/worksheet.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

// The program's command line, read before any application object exists.
namespace shell {

struct CommandLine {
    enum class Request { Run, Help, Version, Pdf };
    enum class Scale { Unset, Fixed, Auto };

    Request request = Request::Run;
    Scale scale = Scale::Unset;
    double factor = 1.0;     // with Scale::Fixed: 1 … 4
    QStringList testFolders; // --tests, in the order given
    // With Request::Pdf: --pdf FILE SHEET... [--no-answers] [--seed N]
    QString pdfFile;
    paper::Request worksheets;
    std::optional<std::uint64_t> seed;
};

// What is wrong with the command line: one Russian line for the standard error.
struct CommandLineError {
    QString message;
};

// Reads the arguments (the first is the program's name). Pure but for the test folders, which
// must be readable folders. --help and --version win over bad values, not over unknown options.
std::variant<CommandLine, CommandLineError> parseCommandLine(const QStringList &arguments);

// The Russian help text printed by --help, and the line printed by --version.
QString commandLineHelp();
QString versionLine();

// The largest window, the trainer with its menu bar, in logical pixels.
inline constexpr QSize largestWindow{749, 618};

// The factor of --scale auto for a primary screen whose available geometry (in the platform's
// logical pixels) is the given size: the largest multiple of 0.25 up to 4 at which the largest
// window fits inside 90 % of it in both directions, and 1 when even 1.25 does not fit.
double autoScaleFactor(QSize availableGeometry);

} // namespace shell
