#include "shell/launcher.h"
#include "shell/mainwindow.h"
#include "ui/application.h"
#include "ui/platform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    gui::choosePlatform();
    QApplication app(argc, argv);
    gui::initApplication(app);

    shell::Launcher launcher;
    shell::MainWindow mainWindow(&launcher);
    // exit() ends the event loop without sending close events to the open windows.
    QObject::connect(&mainWindow, &shell::MainWindow::quitConfirmed, &app, [] { QCoreApplication::exit(0); });
    mainWindow.show();
    return app.exec();
}
