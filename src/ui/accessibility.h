// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the program tells screen readers beyond the toolkit's own accessibility. The forms give
// every control a Russian accessible name or description; these interfaces make the kinds of
// controls whose name the toolkit would leave empty, or would take from somewhere else, use them:
//
// - a label tells its current text; with no text (a result line before the result, a clock
//   before its first second) it tells its accessible description, what it is for;
// - a drop-down list tells its accessible name together with the chosen item ("номер карточки:
//   5"); on Linux the toolkit would name it by the chosen item alone, and an empty list not at all;
// - a picture (gui::SvgPicture) is a graphic with its name and description;
// - a filled circle (gui::CircleShape, the test window's lights) tells its name with its colour
//   ("верхний огонек: красный").
namespace gui {

// Installs the interfaces for the whole application. Idempotent.
void installAccessibility();

} // namespace gui
