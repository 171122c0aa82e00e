// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/commandline.h"

#include <optional>

// What main() does before the application object exists.
namespace shell {

// Reads the command line. --help and --version print to the standard output and a bad command
// line prints one Russian line to the standard error; --pdf writes the worksheets. Each returns
// the exit status the program ends with (0, 1 or 2) without any window or display. Otherwise
// fills options and returns nothing.
std::optional<int> readCommandLine(int argc, char *argv[], CommandLine &options);

// Settles the scale factor that the application object created next will read: --scale FACTOR
// as given, --scale auto from the primary screen (see the definition), and without --scale
// whatever QT_SCALE_FACTOR the user set.
void settleScaleFactor(const CommandLine &options, char *programName);

// The factor of --scale auto for the primary screen of the platform the program will use.
// Must be called while no application object exists.
double queryAutoScaleFactor(char *programName);

} // namespace shell
