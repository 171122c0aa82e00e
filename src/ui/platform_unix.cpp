// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Linux and the other systems of the Unix family.
#include "ui/platform.h"

#include <QLibraryInfo>
#include <QStandardPaths>

#include <cstdio>

namespace gui {

QByteArray preferredPlatforms()
{
#if defined(Q_OS_DARWIN) || defined(Q_OS_ANDROID)
    return {};
#else
    // Qt reads QT_QPA_PLATFORM as a list separated by semicolons and tries each entry in turn. On
    // Darwin and Android, the empty result leaves Qt's default in place.
    return QByteArrayLiteral("xcb;wayland");
#endif
}

QStringList programArguments(int argc, char *argv[])
{
    QStringList arguments;
    // Each argument is decoded with the locale's 8-bit encoding, in the same order as argv.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void writeText(Stream stream, const QString &text)
{
    std::FILE *file = stream == Stream::Output ? stdout : stderr;
    // A line end is added only when the text lacks one, so "a\n" is written as it is and "a"
    // becomes "a\n".
    const QByteArray bytes = (text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file);
    // Flushing after each call puts the text on the stream at once, so lines written to stdout and
    // stderr keep their order between them.
    std::fflush(file);
}

void registerBundledFonts()
{
    // The forms' stand-ins come from the system's font packages.
}

QStringList translationFolders()
{
    // There is a single folder, the toolkit's own translations path.
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

QStringList systemTestFolders()
{
    // ~/.local/share/cifrograi/tests, then /usr/local/share/… and /usr/share/… (XDG).
    QStringList folders;
    // The user's writable data location comes first, followed by the system-wide ones, so the list
    // keeps that order. Each location gets the same subfolder appended.
    for (const QString &location : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.append(location + QStringLiteral("/cifrograi/tests"));
    return folders;
}

QString testFoldersHelp()
{
    // Each line ends with "\n", as the help text's callers expect.
    return QStringLiteral("(имя оканчивается на .txt) положите в папку ~/.local/share/cifrograi/tests,\n"
                          "а для всех пользователей компьютера — в /usr/share/cifrograi/tests.\n"
                          "Тесты с флешки открываются так: cifrograi --tests ПАПКА.\n"
                          "Два готовых примера лежат в папке /usr/share/doc/cifrograi/examples.\n");
}

} // namespace gui
