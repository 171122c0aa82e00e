// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/modewindows.h"

#include "trainer/trainerwindow.h"

namespace trainer {
QWidget *createWindow()
{
    return new TrainerWindow;
}
} // namespace trainer
