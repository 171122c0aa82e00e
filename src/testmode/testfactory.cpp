// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/modewindows.h"

#include "testmode/testwindow.h"

namespace testmode {
QWidget *createWindow(int variant)
{
    return new TestWindow(variant);
}
} // namespace testmode
