// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/messages.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>

namespace gui {
namespace {

int runBox(QWidget *parent, const QString &title, const QString &text, QMessageBox::StandardButtons buttons,
           QMessageBox::StandardButton defaultButton)
{
    // The box lives on the stack. exec runs a nested event loop until a button closes it, and
    // returns the standard button that was chosen.
    QMessageBox box(QMessageBox::Warning, title, text, buttons, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(defaultButton);
    // Russian captions whatever the system's language or installed translations.
    if (QAbstractButton *yes = box.button(QMessageBox::Yes))
        yes->setText(QStringLiteral("Да"));
    // button() gives null for a button that is not in the set, so only the buttons actually shown
    // are relabelled.
    if (QAbstractButton *no = box.button(QMessageBox::No))
        no->setText(QStringLiteral("Нет"));
    if (QAbstractButton *ok = box.button(QMessageBox::Ok))
        ok->setText(QStringLiteral("OK"));
    return box.exec();
}

class CloseQuestion : public QObject
{
public:
    // The filter is a child of the window, so it goes away when the window is deleted.
    CloseQuestion(QWidget *window, const QString &title)
        : QObject(window)
        , m_window(window)
        , m_title(title)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || event->type() != QEvent::Close)
            return false;
        if (askYesNo(m_window, m_title, closeQuestionText))
            return false; // the window closes and, with WA_DeleteOnClose, goes away
        // Ignoring the event and consuming it refuses the close, and the window never receives it.
        event->ignore();
        return true;
    }

private:
    QWidget *m_window;
    QString m_title;
};

} // namespace

bool askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    // Any result other than Yes, including dismissing the box without pressing Yes, counts as
    // false.
    return runBox(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

void showMessage(QWidget *parent, const QString &title, const QString &text)
{
    runBox(parent, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void installCloseQuestion(QWidget *window, const QString &title)
{
    // After an accepted close, the window deletes itself, and the filter goes with it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->installEventFilter(new CloseQuestion(window, title));
}

} // namespace gui
