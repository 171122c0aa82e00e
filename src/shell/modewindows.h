// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

class QWidget;

// The mode windows as the launcher sees them. Each factory creates a fresh, unowned window
// that has run its loading steps and is ready to be shown, or returns nullptr while the mode
// is not available.
namespace trainer {
QWidget *createWindow();
}
namespace cards {
QWidget *createWindow();
}
namespace testmode {
QWidget *createWindow(int variant); // 1..10
}
namespace paper {
QWidget *createWindow(const QStringList &testFolders); // the print window
}
