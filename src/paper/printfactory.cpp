// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/modewindows.h"

#include "paper/printwindow.h"

namespace paper {
QWidget *createWindow(const QStringList &testFolders)
{
    return new PrintWindow(testFolders);
}
} // namespace paper
