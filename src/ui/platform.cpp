// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform.h"

#include <QtGlobal>

namespace gui {

QByteArray preferredPlatforms()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    return QByteArrayLiteral("xcb;wayland");
#else
    return {};
#endif
}

void choosePlatform()
{
    // Qt reads an empty QT_QPA_PLATFORM as unset, and so does this.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const QByteArray platforms = preferredPlatforms();
    if (!platforms.isEmpty())
        qputenv("QT_QPA_PLATFORM", platforms);
}

void choosePaperPlatform()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

} // namespace gui
