// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <QHash>

#include <array>
#include <functional>

namespace shell {

enum class WindowKind { Cards, Test, Trainer, Help, About };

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

private:
    static QWidget *show(QPointer<QWidget> &window, const std::function<QWidget *()> &create);

    static int slot(WindowKind kind, int variant);
    static QWidget *create(WindowKind kind, int variant);

    std::array<QPointer<QWidget>, 14> m_windows;
    QHash<QString, QPointer<QWidget>> m_testFiles;
};

} // namespace shell
