// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform.h"

#include <QtGlobal>

namespace gui {

namespace {

QStringList &replacedTestFolders()
{
    static QStringList folders;
    return folders;
}

} // namespace

void choosePlatform()
{
    // Qt reads an empty QT_QPA_PLATFORM as unset, and so does this.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const QByteArray platforms = preferredPlatforms();
    if (!platforms.isEmpty())
        qputenv("QT_QPA_PLATFORM", platforms);
}

QStringList standardTestFolders()
{
    const QStringList &replaced = replacedTestFolders();
    return replaced.isEmpty() ? systemTestFolders() : replaced;
}

void replaceStandardTestFolders(const QStringList &folders)
{
    replacedTestFolders() = folders;
}

} // namespace gui
