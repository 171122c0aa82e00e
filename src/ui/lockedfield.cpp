// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/lockedfield.h"

#include <QEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace gui {
namespace {

// Returning true from the filter drops the event before the QLineEdit sees it. The filter does not
// look at which object it watches.
class KeyboardLock : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Tab and Backtab pass through so that focus still moves between fields. Every other
            // key, including paste and undo shortcuts typed into the field, is dropped on both
            // press and release.
            return key != Qt::Key_Tab && key != Qt::Key_Backtab;
        }
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::ContextMenu:
            // The event is consumed but left unaccepted. For ShortcutOverride this means the field
            // does not claim the key, so the window's own shortcuts can still fire.
            event->ignore();
            return true;
        case QEvent::InputMethodQuery: {
            auto *query = static_cast<QInputMethodQueryEvent *>(event);
            // Only the "enabled" query is answered, with false, so the input method sends no text.
            // Other queries, such as the cursor position, go on to the field.
            if (query->queries() & Qt::ImEnabled) {
                query->setValue(Qt::ImEnabled, false);
                query->accept();
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // the middle button pastes the X11 selection
            return static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton;
        default:
            return false;
        }
    }
};

constexpr char kLockedProperty[] = "gui_keyboardLocked";

} // namespace

void lockKeyboard(QLineEdit *field)
{
    // The field stays editable so that it still shows a caret. The filter is a child of the field
    // and is deleted with it.
    field->setReadOnly(false);
    field->setAcceptDrops(false);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    field->setProperty(kLockedProperty, true);
    field->installEventFilter(new KeyboardLock(field));
}

bool isKeyboardLocked(const QLineEdit *field)
{
    return field->property(kLockedProperty).toBool();
}

} // namespace gui
