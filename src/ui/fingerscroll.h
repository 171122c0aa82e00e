// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPlainTextEdit;

namespace gui {

// Lets a finger or a pen dragged across the text box scroll its text, as on a whiteboard; the
// mouse keeps selecting text, and a tap still places the caret as a click does.
void enableFingerScrolling(QPlainTextEdit *edit);

} // namespace gui
