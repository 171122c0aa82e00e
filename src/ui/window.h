// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <optional>

class QWidget;

// Setting up the program's top-level windows.
namespace gui {

struct WindowOptions {
    bool minimizeButton = false;           // there is never a maximize button
    bool dialogBorder = false;             // a dialog frame instead of a normal one
    bool taskbarEntry = true;
    std::optional<QPoint> clientPosition;  // top left of the client area on the screen; centred if unset
};

// Finishes a window built from a form: fixes its client size (the form's size; a QMainWindow
// gets the height of its menu bar on top), applies the exact point sizes the form asks for,
// sets the program's icon, the frame's buttons, the task-bar entry and the start position.
// The window stays unowned and modeless.
void setupTopLevel(QWidget *window, const WindowOptions &options);

// Applies the dynamic property "pointSizeF" that forms put on widgets whose font size is not a
// whole number of points (8.25, 9.75, 13.5, 14.25, 15.75), and names the stand-ins of form
// families first where the system has fonts of its own under those names (preferStandIn).
void applyExactFontSizes(QWidget *root);

// Whether setupTopLevel asked for the window to be left out of the task bar.
bool skipsTaskbar(const QWidget *window);

} // namespace gui
