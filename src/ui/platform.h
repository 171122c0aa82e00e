// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What differs between the systems the program runs on. Each system has its own implementation
// (ui/platform_unix.cpp, ui/platform_win.cpp); what they share is in ui/platform.cpp.
namespace gui {

// The platforms to ask Qt for, in order, when the user has named none: X11 first, so that under
// a Wayland session with XWayland the windows keep their start positions and the about and test
// windows stay out of the task bar (native Wayland lets a program do neither), and native
// Wayland second, for a session without an X server. Empty where Qt's own default is right
// (Windows, macOS).
QByteArray preferredPlatforms();

// Called in main() before the application object exists: sets QT_QPA_PLATFORM to
// preferredPlatforms() unless the user has set it (to anything but an empty text). The program's
// command line takes no -platform of Qt's, so the variable is the one way to choose.
void choosePlatform();

// The program's arguments as the user typed them, the program's name first. (Windows hands
// main() its arguments in an 8-bit code page that cannot hold every folder name.)
QStringList programArguments(int argc, char *argv[]);

// Writes text to the standard output or the standard error, with a line end after it unless it
// ends with one. On Windows the program has no console of its own: it writes into the console
// it was started from, as Unicode, or UTF-8 with "\n" line ends into a file or pipe.
enum class Stream { Output, Error };
void writeText(Stream stream, const QString &text);

// Registers the fonts that ship with the program, where the system has none of its own for the
// forms' families (Windows: the fonts folder beside the program). Needs the application object.
void registerBundledFonts();

// The folders to look for the toolkit's own translations in, first one first.
QStringList translationFolders();

// The folders where this system keeps teachers' tests, the user's own before those for every
// user of the computer (and, on Windows, a folder beside the program, so that tests travel on a
// stick with a portable copy).
QStringList standardTestFolders();

// The help text's sentences that tell a teacher where those folders are on this system: whole
// lines of at most 76 characters, ending with a line end.
QString testFoldersHelp();

// What standardTestFolders() returns unless replaced.
QStringList systemTestFolders();

// For tests: standardTestFolders() returns these folders instead; an empty list restores the
// system's own.
void replaceStandardTestFolders(const QStringList &folders);

} // namespace gui
