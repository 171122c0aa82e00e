// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testmode/testcatalogue.h"

#include "testmode/testwindow.h"
#include "ui/platform.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <memory>

namespace testmode {
namespace {

constexpr qsizetype kLongestMenuText = 40;

// Names up to 40 characters are kept whole; a 45-character name becomes its first 39 characters
// plus «…», so every menu text is at most 40 characters.
QString menuTextOf(const QString &name)
{
    if (name.size() <= kLongestMenuText)
        return name;
    return name.left(kLongestMenuText - 1) + u'…';
}

TestFileContents fileError(const QString &message)
{
    TestFileContents contents;
    contents.errors.append({0, message});
    return contents;
}

TestFileContents readChecked(const QString &path, const TestTextFit &fit)
{
    const QFileInfo info(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fileError(QStringLiteral("файл не удаётся прочитать: нет прав на чтение или он занят"));
    // Reading at most one byte past the limit is enough for readTestFile to reject an oversized
    // file without loading all of it.
    const QByteArray bytes = file.read(maxTestFileBytes + 1); // one byte more tells a file too large
    // The suffix «gift» in any letter case selects GIFT; any other file, here the *.txt files that
    // scan() lists, is read as Aiken.
    const TestFileFormat format = info.suffix().compare(QLatin1String("gift"), Qt::CaseInsensitive) == 0
        ? TestFileFormat::Gift
        : TestFileFormat::Aiken;
    TestFileContents contents = readTestFile(bytes, format);
    // Fitting is checked only after a clean parse; if any question does not fit, its questions are
    // dropped so the entry holds only the errors.
    if (contents.ok()) {
        contents.errors = fit.misfits(contents.questions);
        if (!contents.ok())
            contents.questions.clear();
    }
    return contents;
}

} // namespace

TestCatalogue::TestCatalogue(const QStringList &extraFolders)
    : m_extraFolders(extraFolders)
{
}

QStringList TestCatalogue::folders() const
{
    // The command-line folders come first, so their files shadow same-named files in the standard
    // folders.
    QStringList folders = m_extraFolders;
    folders.append(gui::standardTestFolders());
    return folders;
}

QList<TestFileEntry> TestCatalogue::scan()
{
    QList<TestFileEntry> entries;
    QSet<QString> seen;
    for (const QString &folder : folders()) {
        const QDir dir(folder);
        if (!dir.exists())
            continue;
        const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.gift"), QStringLiteral("*.txt")},
                                                      QDir::Files, QDir::Name);
        for (const QFileInfo &info : files) {
            // The key is the file name with its extension and compared case-sensitively, so
            // «тест.gift» and «тест.txt» are both listed.
            if (seen.contains(info.fileName()))
                continue; // shadowed by a file of the same name in an earlier folder
            seen.insert(info.fileName());
            TestFileEntry entry;
            entry.path = info.absoluteFilePath();
            entry.name = info.completeBaseName();
            entry.menuText = menuTextOf(entry.name);
            entries.append(entry);
        }
    }

    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    // Case-insensitive Russian collation with numeric mode puts «тест 2» before «тест 10»; names
    // that compare equal, such as «a.gift» and «a.txt», fall back to the path so the order does
    // not vary between scans.
    std::stable_sort(entries.begin(), entries.end(), [&](const TestFileEntry &a, const TestFileEntry &b) {
        const int order = collator.compare(a.name, b.name);
        return order != 0 ? order < 0 : a.path < b.path;
    });
    // Truncation happens after sorting, so the 100 files kept are the first ones alphabetically,
    // whichever folder they come from.
    if (entries.size() > maxListedTestFiles)
        entries.resize(maxListedTestFiles);

    // Readings of files no longer listed are dropped; the fitting form is built only when a
    // file is new or has changed.
    QHash<QString, Reading> readings;
    // The fitting object is created only when a file needs reading, so a scan in which nothing
    // changed never builds it.
    std::unique_ptr<TestTextFit> fit;
    for (TestFileEntry &entry : entries) {
        const QFileInfo info(entry.path);
        // take() removes the old reading from m_readings; readings left behind belong to files no
        // longer listed and vanish when m_readings is replaced below.
        Reading reading = m_readings.take(entry.path);
        // A default Reading has size -1 and an invalid time, so a file never read before is always
        // read; a file whose time of change is invalid is read again on every scan.
        if (reading.size != info.size() || reading.modified != info.lastModified() || !reading.modified.isValid()) {
            if (!fit)
                fit = std::make_unique<TestTextFit>();
            reading = {info.size(), info.lastModified(), readChecked(entry.path, *fit)};
        }
        entry.contents = reading.contents;
        readings.insert(entry.path, reading);
    }
    m_readings = std::move(readings);
    return entries;
}

} // namespace testmode
