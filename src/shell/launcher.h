// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <QHash>
#include <QStringList>

#include <array>
#include <functional>

namespace shell {

enum class WindowKind { Cards, Test, Trainer, Help, About, Print };

// Keeps at most one window per kind. Opening a closed kind creates the window (its loading
// steps run) and shows it; opening an open kind brings the same window to the front unchanged.
class Launcher : public QObject
{
    Q_OBJECT

public:
    explicit Launcher(QObject *parent = nullptr);
    ~Launcher() override;

    // variant: 1..10 for WindowKind::Test, ignored otherwise. Returns the shown window, or
    // nullptr when the kind has no window yet.
    QWidget *open(WindowKind kind, int variant = 0);

    // The open window of a kind, or nullptr.
    QWidget *window(WindowKind kind, int variant = 0) const;

    // The window of a teacher's test file, one per file (its path): created by `create` when
    // there is none, else brought to the front unchanged.
    QWidget *openTestFile(const QString &path, const std::function<QWidget *()> &create);
    QWidget *testFileWindow(const QString &path) const;

    // The folders of teachers' test files that the print window lists (--tests FOLDER).
    void setTestFolders(const QStringList &folders) { m_testFolders = folders; }

private:
    static QWidget *show(QPointer<QWidget> &window, const std::function<QWidget *()> &create);

    static int slot(WindowKind kind, int variant);
    QWidget *create(WindowKind kind, int variant) const;

    std::array<QPointer<QWidget>, 15> m_windows;
    QStringList m_testFolders;
    QHash<QString, QPointer<QWidget>> m_testFiles;
};

} // namespace shell
