// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QApplication;
class QIcon;

namespace gui {

// Prepares the application before the first window: the style that keeps frames crisp at
// fractional scale factors (ui/crispstyle.h), Russian texts of the toolkit itself,
// stand-ins for the fonts the forms name, the default font, the program's icon and the
// interfaces for screen readers (ui/accessibility.h). Idempotent, so tests may call it too.
void initApplication(QApplication &app);

// The program's icon, which every window shows.
QIcon programIcon();

// Maps the form families MS Sans Serif, Courier New and Bookman Old Style to installed fonts
// with the same metrics.
void installFontSubstitutes();

} // namespace gui
