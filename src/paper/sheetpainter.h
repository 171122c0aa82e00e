// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "paper/worksheet.h"

#include <QString>

#include <optional>

class QPagedPaintDevice;

// Lays the document model out on pages: the same code for a PDF file and for a printer.
namespace paper {

inline constexpr double pageMarginMm = 15;
// The creator every document names.
inline const QString creatorName = QStringLiteral("Цифрограй 3.0");

// A4 portrait with margins of 15 mm. A printer keeps the paper the user chose; the margins
// grow to the printer's own where those are larger.
void preparePage(QPagedPaintDevice &device);

// Paints the document on the device, black on white, every section from a new page; a group
// never breaks across pages unless it is longer than a page. Returns the number of pages, or
// 0 when the device cannot be painted on.
int paintDocument(const Document &document, QPagedPaintDevice &device);

// Writes the document as a PDF file (A4, the fonts embedded, the title and «Цифрограй 3.0» as
// its creator). The file is written beside the path and renamed into place, so no partial file
// is ever left. Returns a Russian reason when it could not be written.
std::optional<QString> writePdf(const Document &document, const QString &path);

} // namespace paper
