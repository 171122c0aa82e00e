// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows.
#include "ui/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>

#include <qt_windows.h>
#include <shellapi.h>

#include <iterator>

namespace gui {
namespace {

// The folder cifrograi.exe lies in; it also works before the application object exists.
QString programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    return QFileInfo(QDir::fromNativeSeparators(QString::fromWCharArray(path, int(length)))).absolutePath();
}

bool isConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// The handle to write a stream to: a file or pipe the stream was redirected to, else the console
// the program was started from. A GUI program has no console of its own, so it attaches to its
// parent's (once) and writes to that.
HANDLE streamHandle(Stream stream)
{
    const HANDLE own = GetStdHandle(stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    const bool usable = own && own != INVALID_HANDLE_VALUE && GetFileType(own) != FILE_TYPE_UNKNOWN;
    if (usable && !isConsole(own))
        return own;
    static const HANDLE parentConsole = [] {
        if (!AttachConsole(ATTACH_PARENT_PROCESS))
            return INVALID_HANDLE_VALUE;
        return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    }();
    if (parentConsole != INVALID_HANDLE_VALUE)
        return parentConsole;
    return usable ? own : INVALID_HANDLE_VALUE;
}

} // namespace

QByteArray preferredPlatforms()
{
    return {};
}

QStringList programArguments(int argc, char *argv[])
{
    Q_UNUSED(argc)
    Q_UNUSED(argv)
    QStringList arguments;
    int count = 0;
    if (wchar_t **words = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments << QString::fromWCharArray(words[i]);
        LocalFree(words);
    }
    return arguments;
}

void writeText(Stream stream, const QString &text)
{
    const QString line = text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n');
    const HANDLE handle = streamHandle(stream);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    if (isConsole(handle)) {
        // A console shows Unicode whatever its code page is; "\n" starts a new line there.
        const auto *characters = reinterpret_cast<const wchar_t *>(line.utf16());
        DWORD left = DWORD(line.size());
        while (left > 0) {
            DWORD written = 0;
            if (!WriteConsoleW(handle, characters, left, &written, nullptr) || written == 0)
                return;
            characters += written;
            left -= written;
        }
        return;
    }
    // A file or a pipe gets the same bytes as on other systems.
    const QByteArray bytes = line.toUtf8();
    const char *data = bytes.constData();
    DWORD left = DWORD(bytes.size());
    while (left > 0) {
        DWORD written = 0;
        if (!WriteFile(handle, data, left, &written, nullptr) || written == 0)
            return;
        data += written;
        left -= written;
    }
    FlushFileBuffers(handle);
}

void registerBundledFonts()
{
    // Windows has none of the forms' stand-ins: they ship in the fonts folder beside the program.
    const QDir fonts(programFolder() + QStringLiteral("/fonts"));
    const QStringList files = fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        QFontDatabase::addApplicationFont(fonts.filePath(file));
}

QStringList translationFolders()
{
    return {programFolder() + QStringLiteral("/translations")};
}

QStringList systemTestFolders()
{
    // The user's %LOCALAPPDATA% and everyone's %PROGRAMDATA%; the toolkit also names the
    // program's own folder and its "data" subfolder, which the tests folder beside the program
    // stands for here.
    const QString program = QDir::cleanPath(programFolder());
    QStringList folders;
    for (const QString &location : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString clean = QDir::cleanPath(location);
        if (clean.compare(program, Qt::CaseInsensitive) == 0 || clean.startsWith(program + QLatin1Char('/'), Qt::CaseInsensitive))
            continue;
        folders.append(clean + QStringLiteral("/cifrograi/tests"));
    }
    folders.append(program + QStringLiteral("/tests"));
    return folders;
}

QString testFoldersHelp()
{
    return QStringLiteral("(имя оканчивается на .txt) положите в папку %LOCALAPPDATA%\\cifrograi\\tests,\n"
                          "а для всех пользователей компьютера — в %PROGRAMDATA%\\cifrograi\\tests.\n"
                          "На флешке тесты лежат в папке tests рядом с cifrograi.exe, а тесты\n"
                          "из другой папки открываются так: cifrograi --tests ПАПКА.\n");
}

} // namespace gui
