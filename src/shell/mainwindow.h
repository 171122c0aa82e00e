// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "testmode/testcatalogue.h"
#include "testmode/testwindow.h"

#include <QMainWindow>

#include <memory>

namespace Ui {
class MainWindow;
}

namespace shell {

class Launcher;

inline const QString quitTitle = QStringLiteral("Арифмик. Тренажер для учащихся 3 класса");
inline const QString quitText = QStringLiteral("Вы действительно хотите выйти из программы?");

// The main window: a background picture and the menu that opens every other window.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(Launcher *launcher, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Folders of teachers' test files searched before the data locations' cifrograi/tests
    // (the command line's --tests FOLDER, in the order given).
    void setTestFolders(const QStringList &folders);
    // How a teacher's test shuffles its answers; the system's random generator unless set.
    void setTestRandom(const testmode::RandomBelow &random) { m_random = random; }

signals:
    // The quit question was answered Yes: the program ends at once.
    void quitConfirmed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // «Тесты» lists the ten variants and, after a separator, the teachers' test files as they
    // are on the disk each time it opens.
    void listTestFiles();
    void openTestFile(const testmode::TestFileEntry &entry);

    std::unique_ptr<Ui::MainWindow> m_form;
    Launcher *m_launcher;
    testmode::TestCatalogue m_catalogue;
    testmode::RandomBelow m_random = testmode::systemRandom();
    QList<QAction *> m_fileActions;
};

} // namespace shell
