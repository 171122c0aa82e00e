// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/aboutwindow.h"

#include "ui/window.h"
#include "ui_aboutwindow.h"

namespace shell {

// Builds the form, then replaces the text of Label9 with the licence notice and makes the window a
// top level with a dialog border and no task-bar entry.
AboutWindow::AboutWindow(QWidget *parent)
    : QWidget(parent)
    , m_form(std::make_unique<Ui::AboutWindow>())
{
    m_form->setupUi(this);
    m_form->Label9->setText(termsOfUseNotice);
    gui::setupTopLevel(this, {.dialogBorder = true, .taskbarEntry = false});
}

AboutWindow::~AboutWindow() = default;

} // namespace shell
