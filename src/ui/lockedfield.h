// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QLineEdit;

namespace gui {

// Keeps the physical keyboard out of a text field while it stays editable, so that it still
// shows a caret that the program can place: key presses (except Tab), input-method text, drops,
// the context menu and middle-click paste are all swallowed. Only the program changes the text.
void lockKeyboard(QLineEdit *field);

// Whether lockKeyboard was applied to the field.
bool isKeyboardLocked(const QLineEdit *field);

} // namespace gui
