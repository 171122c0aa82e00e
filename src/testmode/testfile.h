// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// Reading a teacher's test file: multiple-choice questions in the GIFT or the Aiken plain-text
// format. A pure function from the file's bytes to its questions or to its errors, each naming
// its line; it needs nothing but Qt Core.
namespace testmode {

enum class TestFileFormat {
    Gift,  // *.gift
    Aiken, // *.txt
};

inline constexpr qsizetype maxTestFileBytes = 1024 * 1024;
inline constexpr int maxFileQuestions = 50;

// One question as the file gives it.
struct FileQuestion {
    int line = 0;      // the line the question starts on, from 1
    QString text;      // may hold line breaks (GIFT's \n)
    QStringList answers; // two or three, in the file's order, each one line
    QList<int> answerLines; // the line of each answer
    int rightAnswer = 1; // 1-based index into answers
};

struct TestFileError {
    int line = 0; // 0: the file as a whole
    QString message;

    // «строка 12: …», or the message alone for the whole file.
    QString toString() const;
    bool operator==(const TestFileError &) const = default;
};

struct TestFileContents {
    std::vector<FileQuestion> questions; // empty whenever there is an error: no half tests
    QList<TestFileError> errors;         // by line; the file's own errors last

    bool ok() const { return errors.isEmpty(); }
};

// UTF-8 with or without a byte-order mark; bytes that are not valid UTF-8 are read as
// Windows-1251.
QString decodeTestFileText(QByteArrayView bytes);

// Every question of the file, or every error (at most one per question, plus the file's own).
TestFileContents readTestFile(QByteArrayView bytes, TestFileFormat format);

} // namespace testmode
