// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/launcher.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "ui/application.h"
#include "ui/platform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The command line and the scale factor are settled before the application object exists:
    // help, version and a bad command line need no display, and the toolkit reads the factor
    // when the application object is created.
    shell::CommandLine options;
    if (const std::optional<int> status = shell::readCommandLine(argc, argv, options))
        return *status;
    // X11 first where there is one (window placement and task-bar rules), native Wayland second;
    // chosen before the scale factor so that --scale auto asks the screen of the same platform.
    gui::choosePlatform();
    shell::settleScaleFactor(options, argv[0]);

    QApplication app(argc, argv);
    gui::initApplication(app);

    shell::Launcher launcher;
    shell::MainWindow mainWindow(&launcher);
    mainWindow.setTestFolders(options.testFolders);
    // exit() ends the event loop without sending close events to the open windows.
    QObject::connect(&mainWindow, &shell::MainWindow::quitConfirmed, &app, [] { QCoreApplication::exit(0); });
    mainWindow.show();
    return app.exec();
}
