// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testutil.h"

#include "ui/application.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QTest>

namespace testutil {

BoxAnswerer::BoxAnswerer()
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::poll);
    m_timer.start();
}

BoxAnswerer::~BoxAnswerer() = default;

void BoxAnswerer::queue(QMessageBox::StandardButton answer)
{
    m_answers.append(answer);
}

void BoxAnswerer::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    SeenBox record;
    record.title = box->windowTitle();
    record.text = box->text();
    record.icon = box->icon();
    for (QAbstractButton *button : box->buttons())
        record.buttonTexts.append(button->text());
    if (box->defaultButton())
        record.defaultButtonText = box->defaultButton()->text();
    record.applicationModal = box->windowModality() == Qt::ApplicationModal;
    seen.append(record);

    QMessageBox::StandardButton answer;
    if (!m_answers.isEmpty()) {
        answer = m_answers.takeFirst();
    } else {
        ++unexpected;
        answer = box->button(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    }
    QAbstractButton *button = box->button(answer);
    if (!button) {
        ++unexpected;
        button = box->buttons().constFirst();
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void initApp()
{
    gui::initApplication(*qApp);
}

} // namespace testutil
