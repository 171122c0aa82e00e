// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gallery.h"

#include "shell/aboutwindow.h"
#include "shell/helpwindow.h"
#include "shell/launcher.h"
#include "shell/mainwindow.h"

#include <QMenuBar>

namespace {

// One Launcher with static storage, shared by every MainWindow scene. It lives until the program
// exits, while each window is deleted by the gallery after its grab.
shell::Launcher *galleryLauncher()
{
    static shell::Launcher launcher;
    return &launcher;
}

const gallery::Register mainWindow(QStringLiteral("main"), [] { return new shell::MainWindow(galleryLauncher()); });
const gallery::Register help(QStringLiteral("help"), [] { return new shell::HelpWindow; });
const gallery::Register about(QStringLiteral("about"), [] { return new shell::AboutWindow; });

} // namespace
