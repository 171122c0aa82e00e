// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "testmode/testfile.h"
#include "trainer/questiongenerator.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

// Worksheets on paper: what the teacher asks for, and the small document model it becomes.
// The model is plain data; sheetpainter.h lays it out on a page.
namespace paper {

// Task cards by number, in the order asked (a number may come twice: two copies).
struct CardsSheet {
    QList<int> cards;
    bool operator==(const CardsSheet &) const = default;
};

// A built-in variant (1..10), or a teacher's test file when variant is 0.
struct TestSheet {
    int variant = 0;
    QString path;
    bool operator==(const TestSheet &) const = default;
};

// Examples from the trainer's question generator under the trainer's settings.
struct TrainerSheet {
    trainer::OperationSet operations{};
    trainer::NumberSize size = trainer::NumberSize::TwoDigit;
    int count = 20;
    bool operator==(const TrainerSheet &) const = default;
};

inline constexpr int maxExamples = 200;

using Sheet = std::variant<CardsSheet, TestSheet, TrainerSheet>;

// Several sheets go into one document, each on a new page; the key follows them.
struct Request {
    QList<Sheet> sheets;
    bool answers = true;
    bool operator==(const Request &) const = default;
};

// Reads one sheet as the command line writes it: cards:1-5,9 · test:3 · test:PATH ·
// trainer:+-:2:20. An error is one Russian phrase that names the sheet.
std::variant<Sheet, QString> parseSheet(const QString &text);

// The pupil's line every sheet and every card starts with.
inline const QString pupilLine = QStringLiteral("Фамилия, имя ____________  Класс ______  Дата ________");

// One piece of a page.
struct Block {
    enum class Kind {
        PupilLine,    // texts[0]: the pupil's line, its blanks stretched to the full width
        Heading,      // texts[0]
        Subheading,   // texts[0]
        Text,         // texts[0]: a paragraph, wrapped; "\n" starts a new line
        Equations,    // texts side by side, each with `lines` ruled lines under it
        WritingLines, // `lines` ruled lines across the width
        Choices,      // answers, each with a box to tick
        Examples,     // examples to solve in `columns` columns, row by row; may break between rows
        Grid,         // the key's lines in `columns` columns, row by row; may break between rows
    };
    Kind kind = Kind::Text;
    QStringList texts;
    int lines = 0;
    int columns = 1;
    bool operator==(const Block &) const = default;
};

// Blocks kept together on one page (a card, a question) unless they are longer than a page.
struct Group {
    QList<Block> blocks;
    bool operator==(const Group &) const = default;
};

// A sheet or the key: starts on a new page.
struct Section {
    QList<Group> groups;
    bool cutApart = false; // handouts: a dashed line to cut along between groups on one page
    bool operator==(const Section &) const = default;
};

struct Document {
    QString title; // what the document holds
    QList<Section> sections;
    bool operator==(const Document &) const = default;
};

// A teacher's file that could not be read: missing, unreadable or broken.
struct SheetError {
    QString path;
    QList<testmode::TestFileError> errors;
};

// The document for a request: every sheet in the order asked, then the key (unless left
// out). Trainer examples draw from `uniform`.
std::variant<Document, SheetError> buildDocument(const Request &request, const trainer::UniformSource &uniform);

// The texts of the model, for those who read it.
QString cardHeading(int number);                // «Карточка 5»
QString exampleText(const trainer::Question &q); // «37 + 48 = ____»
QString exampleKey(const trainer::Question &q);  // «37 + 48 = 85»
QString operationNames(const trainer::OperationSet &operations); // «сложение, деление»
QString sizeName(trainer::NumberSize size);      // «двузначные»

} // namespace paper
