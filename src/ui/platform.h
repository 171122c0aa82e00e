// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Which of Qt's platform plugins the program runs on.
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

// For a run that only writes a file (cifrograi --pdf): a platform that needs no display where
// one may be missing, whatever the user has set.
void choosePaperPlatform();

} // namespace gui
