// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "testmode/testfile.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace testmode {

inline constexpr int maxListedTestFiles = 100;

// A teacher's test file as the menu lists it.
struct TestFileEntry {
    QString path;     // absolute
    QString name;     // the file name without its extension
    QString menuText; // the name, cut with «…» past 40 characters
    TestFileContents contents; // the questions, or every error (reading and fitting)

    bool ok() const { return contents.ok(); }
};

// The teachers' test files: *.gift (GIFT) and *.txt (Aiken) in the folders given on the command
// line and in the system's folders for them (gui::standardTestFolders(): the user's before those
// for every user).
// Of files with the same name only the first folder's counts. Files are only ever read.
class TestCatalogue
{
public:
    explicit TestCatalogue(const QStringList &extraFolders = {});

    // Folders searched before the data locations (cifrograi --tests FOLDER).
    void setExtraFolders(const QStringList &folders) { m_extraFolders = folders; }
    QStringList folders() const;

    // Lists the folders anew: at most maxListedTestFiles, in Russian alphabetical order. A file
    // is read again whenever its size or time of change differs from the last reading.
    QList<TestFileEntry> scan();

private:
    struct Reading {
        qint64 size = -1;
        QDateTime modified;
        TestFileContents contents;
    };

    QStringList m_extraFolders;
    QHash<QString, Reading> m_readings; // by path
};

} // namespace testmode
