#include "shell/mainwindow.h"

#include "shell/launcher.h"
#include "ui/messages.h"
#include "ui/window.h"
#include "ui_mainwindow.h"

#include <QCloseEvent>

namespace shell {

MainWindow::MainWindow(Launcher *launcher, QWidget *parent)
    : QMainWindow(parent)
    , m_form(std::make_unique<Ui::MainWindow>())
    , m_launcher(launcher)
{
    m_form->setupUi(this);
    gui::setupTopLevel(this, {.minimizeButton = true});

    connect(m_form->mnuKartochki, &QAction::triggered, this, [this] { m_launcher->open(WindowKind::Cards); });
    const QAction *variants[] = {m_form->mnuTest1, m_form->mnuTest2, m_form->mnuTest3, m_form->mnuText4,
                                 m_form->mnuText5, m_form->mnuText6, m_form->mnuText7, m_form->mnuText8,
                                 m_form->mnuText9, m_form->mnuText10};
    for (int i = 0; i < 10; ++i) {
        connect(variants[i], &QAction::triggered, this,
                [this, variant = i + 1] { m_launcher->open(WindowKind::Test, variant); });
    }
    connect(m_form->mnuPrimer, &QAction::triggered, this, [this] { m_launcher->open(WindowKind::Trainer); });
    connect(m_form->mnuHelp, &QAction::triggered, this, [this] { m_launcher->open(WindowKind::Help); });
    connect(m_form->mnuAbout, &QAction::triggered, this, [this] { m_launcher->open(WindowKind::About); });
    connect(m_form->mnuExit, &QAction::triggered, this, &QWidget::close);
}

MainWindow::~MainWindow() = default;

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The main window never closes by itself: Yes ends the whole program instead, without
    // sending close events to the other windows (which would ask their own questions).
    event->ignore();
    if (gui::askYesNo(this, quitTitle, quitText))
        emit quitConfirmed();
}

} // namespace shell
