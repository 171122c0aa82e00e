// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the test-file reader in both formats and checks what it promises:
// either questions (1 … 50, each with a text and two or three different answers, one of them
// right) or errors, never both.

#include "testmode/testfile.h"

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void check(const testmode::TestFileContents &contents)
{
    if (!contents.ok()) {
        require(contents.questions.empty());
        for (const testmode::TestFileError &error : contents.errors)
            require(error.line >= 0 && !error.message.isEmpty());
        return;
    }
    require(!contents.questions.empty() && contents.questions.size() <= size_t(testmode::maxFileQuestions));
    int previousLine = 0;
    for (const testmode::FileQuestion &q : contents.questions) {
        require(q.line > previousLine);
        previousLine = q.line;
        require(!q.text.trimmed().isEmpty());
        require(q.answers.size() == 2 || q.answers.size() == 3);
        require(q.answerLines.size() == q.answers.size());
        require(q.rightAnswer >= 1 && q.rightAnswer <= q.answers.size());
        for (qsizetype i = 0; i < q.answers.size(); ++i) {
            require(!q.answers[i].isEmpty() && !q.answers[i].contains(u'\n'));
            require(q.answerLines[i] >= q.line);
            for (qsizetype j = 0; j < i; ++j)
                require(q.answers[i] != q.answers[j]);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    check(testmode::readTestFile(bytes, testmode::TestFileFormat::Gift));
    check(testmode::readTestFile(bytes, testmode::TestFileFormat::Aiken));
    return 0;
}
