// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/helpwindow.h"

#include "shell/helptext.h"
#include "ui/fingerscroll.h"
#include "ui/window.h"
#include "ui_helpwindow.h"

namespace shell {

// Builds the form, fills Text1 with the instructions as plain text, lets it scroll by dragging
// with a finger, and makes the window a top level with default settings.
HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent)
    , m_form(std::make_unique<Ui::HelpWindow>())
{
    m_form->setupUi(this);
    m_form->Text1->setPlainText(helpText());
    gui::enableFingerScrolling(m_form->Text1);
    gui::setupTopLevel(this, {});
}

HelpWindow::~HelpWindow() = default;

} // namespace shell
