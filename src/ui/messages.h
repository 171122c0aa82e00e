// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// The program's message boxes: modal for the whole program, with a warning icon.
// The one-second clocks of other windows go on ticking while a box is shown.
namespace gui {

// Yes and No, Yes being the default button. Returns true for Yes.
bool askYesNo(QWidget *parent, const QString &title, const QString &text);

// A message with one OK button.
void showMessage(QWidget *parent, const QString &title, const QString &text);

// Every mode window asks this before it closes: Yes closes (and destroys) the window,
// No refuses the close request and leaves everything as it was.
void installCloseQuestion(QWidget *window, const QString &title);

inline const QString closeQuestionText = QStringLiteral("Завершить работу с программой?");

} // namespace gui
