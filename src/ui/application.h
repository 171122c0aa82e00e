// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QApplication;
class QFont;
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

// A substitute only stands in for a family the system lacks. Where the system has a font of its
// own under a form family (Windows: MS Sans Serif is a bitmap font that does not scale, and its
// Courier New is drawn unlike Liberation Mono), the stand-in is named first instead, so that the
// windows look and measure as everywhere else. Returns whether the font changed.
bool preferStandIn(QFont &font);

} // namespace gui
