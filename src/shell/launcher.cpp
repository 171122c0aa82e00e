// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/launcher.h"

#include "shell/aboutwindow.h"
#include "shell/helpwindow.h"
#include "shell/modewindows.h"

namespace shell {

// The windows are held in QPointers, so closing a window leaves an empty slot rather than a
// dangling pointer.
Launcher::Launcher(QObject *parent)
    : QObject(parent)
{
}

// Deleting an empty QPointer's data deletes nullptr, which does nothing, so closed windows are
// skipped.
Launcher::~Launcher()
{
    // At the end of the program the windows go without being asked to close.
    for (QPointer<QWidget> &window : m_windows)
        delete window.data();
    for (QPointer<QWidget> &window : m_testFiles)
        delete window.data();
}

// Maps each kind to an index in m_windows: 0 for cards, the variant 1..10 for tests, then 11 to
// 14, so the array needs 15 slots and each test variant has its own window.
int Launcher::slot(WindowKind kind, int variant)
{
    switch (kind) {
    case WindowKind::Cards:
        return 0;
    case WindowKind::Test:
        Q_ASSERT(variant >= 1 && variant <= 10);
        return variant;
    case WindowKind::Trainer:
        return 11;
    case WindowKind::Help:
        return 12;
    case WindowKind::About:
        return 13;
    case WindowKind::Print:
        return 14;
    }
    return 0;
}

QWidget *Launcher::create(WindowKind kind, int variant) const
{
    switch (kind) {
    case WindowKind::Cards:
        return cards::createWindow();
    case WindowKind::Test:
        return testmode::createWindow(variant);
    case WindowKind::Trainer:
        return trainer::createWindow();
    case WindowKind::Help:
        return new HelpWindow;
    case WindowKind::About:
        return new AboutWindow;
    case WindowKind::Print:
        return paper::createWindow(m_testFolders);
    }
    return nullptr;
}

QWidget *Launcher::open(WindowKind kind, int variant)
{
    // create is given as a callback so it runs only when the slot is empty.
    return show(m_windows[size_t(slot(kind, variant))], [this, kind, variant] { return create(kind, variant); });
}

QWidget *Launcher::openTestFile(const QString &path, const std::function<QWidget *()> &create)
{
    // Closed windows leave empty pointers behind; drop them so the table stays small.
    m_testFiles.removeIf([&](const auto &item) { return !item.value() && item.key() != path; });
    return show(m_testFiles[path], create);
}

QWidget *Launcher::testFileWindow(const QString &path) const
{
    return m_testFiles.value(path);
}

QWidget *Launcher::show(QPointer<QWidget> &window, const std::function<QWidget *()> &create)
{
    // An open window is restored if minimised, brought to the front and returned as it is; create
    // is not called.
    if (window) {
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
        return window;
    }
    window = create();
    // When create gives nothing, the slot stays empty and the caller gets nullptr.
    if (!window)
        return nullptr;
    // Closing deletes the window, which empties its QPointer, so the next open creates a fresh
    // one.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->activateWindow();
    return window;
}

QWidget *Launcher::window(WindowKind kind, int variant) const
{
    // The QPointer turns into nullptr once its window is closed and deleted.
    return m_windows[size_t(slot(kind, variant))];
}

} // namespace shell
