// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gallery.h"

#include "paper/printwindow.h"

#include <QCheckBox>

namespace {

const gallery::Register opened(QStringLiteral("print"), [] { return new paper::PrintWindow; });

// Every kind chosen: all the settings respond.
const gallery::Register everything(QStringLiteral("print-everything"), [] {
    auto *window = new paper::PrintWindow;
    for (const char *name : {"chkTest", "chkPrimery", "chkUmn"})
        window->findChild<QCheckBox *>(QLatin1String(name))->setChecked(true);
    return window;
});

} // namespace
