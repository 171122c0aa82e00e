// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/mainwindow.h"

#include "shell/launcher.h"
#include "ui/messages.h"
#include "ui/window.h"
#include "ui_mainwindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>

namespace shell {

// The launcher is kept as a raw pointer and is not deleted here; main creates it before this
// window, so it lives longer.
MainWindow::MainWindow(Launcher *launcher, QWidget *parent)
    : QMainWindow(parent)
    , m_form(std::make_unique<Ui::MainWindow>())
    , m_launcher(launcher)
{
    m_form->setupUi(this);
    gui::setupTopLevel(this, {.minimizeButton = true});

    connect(m_form->mnuKartochki, &QAction::triggered, this, [this] { m_launcher->open(WindowKind::Cards); });
    // The ten test actions in variant order, so index i opens variant i + 1, the range
    // Launcher::slot accepts.
    const QAction *variants[] = {m_form->mnuTest1, m_form->mnuTest2, m_form->mnuTest3, m_form->mnuText4,
                                 m_form->mnuText5, m_form->mnuText6, m_form->mnuText7, m_form->mnuText8,
                                 m_form->mnuText9, m_form->mnuText10};
    for (int i = 0; i < 10; ++i) {
        connect(variants[i], &QAction::triggered, this,
                [this, variant = i + 1] { m_launcher->open(WindowKind::Test, variant); });
    }
    // The teacher's files are listed again each time the menu opens, so files added or changed
    // since then appear without a restart.
    connect(m_form->mnuTest, &QMenu::aboutToShow, this, &MainWindow::listTestFiles);
    connect(m_form->mnuPrimer, &QAction::triggered, this, [this] { m_launcher->open(WindowKind::Trainer); });
    connect(m_form->mnuPechat, &QAction::triggered, this, [this] { m_launcher->open(WindowKind::Print); });
    connect(m_form->mnuHelp, &QAction::triggered, this, [this] { m_launcher->open(WindowKind::Help); });
    connect(m_form->mnuAbout, &QAction::triggered, this, [this] { m_launcher->open(WindowKind::About); });
    // Exit goes through close(), so it asks the same question as the title bar's close button.
    connect(m_form->mnuExit, &QAction::triggered, this, &QWidget::close);
}

MainWindow::~MainWindow() = default;

// The same folders go to the catalogue, for the menu, and to the launcher, for the print window.
void MainWindow::setTestFolders(const QStringList &folders)
{
    m_catalogue.setExtraFolders(folders);
    m_launcher->setTestFolders(folders);
}

void MainWindow::listTestFiles()
{
    for (QAction *action : std::as_const(m_fileActions)) {
        m_form->mnuTest->removeAction(action);
        action->deleteLater(); // it may be the one being triggered
    }
    m_fileActions.clear();
    const QList<testmode::TestFileEntry> entries = m_catalogue.scan();
    // With no files found nothing is added, not even the separator.
    if (entries.isEmpty())
        return; // the menu as it always was
    m_fileActions.append(m_form->mnuTest->addSeparator());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const testmode::TestFileEntry &entry = entries[i];
        QString text = entry.menuText;
        text.replace(u'&', QStringLiteral("&&")); // not a shortcut mark
        // Broken files stay in the menu with a mark; choosing one shows what is wrong instead of
        // opening a window.
        if (!entry.ok())
            text += QStringLiteral(" (ошибка)");
        QAction *action = m_form->mnuTest->addAction(text);
        // Object names follow the list's order, numbered from 1.
        action->setObjectName(QStringLiteral("mnuTestFile%1").arg(i + 1));
        action->setToolTip(QDir::toNativeSeparators(entry.path));
        // The entry is captured by value, so the action keeps its own copy after the next scan
        // rebuilds the list.
        connect(action, &QAction::triggered, this, [this, entry] { openTestFile(entry); });
        m_fileActions.append(action);
    }
}

void MainWindow::openTestFile(const testmode::TestFileEntry &entry)
{
    // A broken file opens no window; its errors are shown in a message instead.
    if (!entry.ok()) {
        gui::showMessage(this, testmode::testsTitle, testmode::brokenTestFileText(entry.path, entry.contents.errors));
        return;
    }
    // One window per path: the lambda runs only when no window for this path is open, otherwise
    // the open window comes to the front.
    m_launcher->openTestFile(entry.path, [this, entry]() -> QWidget * {
        return new testmode::TestWindow(entry.name, entry.contents.questions, m_random);
    });
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The main window never closes by itself: Yes ends the whole program instead, without
    // sending close events to the other windows (which would ask their own questions).
    event->ignore();
    // On No nothing is emitted and the main window stays open.
    if (gui::askYesNo(this, quitTitle, quitText))
        emit quitConfirmed();
}

} // namespace shell
