// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/modewindows.h"

#include "cards/cardwindow.h"

namespace cards {
QWidget *createWindow()
{
    return new CardWindow;
}
} // namespace cards
