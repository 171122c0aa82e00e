// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/window.h"

#include "ui/application.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#ifdef CIFROGRAI_X11
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <vector>
#endif

namespace gui {
namespace {

constexpr char kSkipTaskbarProperty[] = "gui_skipTaskbar";

#ifdef CIFROGRAI_X11
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const auto cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// No Qt window flag keeps a window out of the X11 task bar, so the window manager is told
// through _NET_WM_STATE. It is written before the window is mapped (Qt merges its own states
// into the existing property) and again on every show, because window managers drop it on hide.
void markSkipTaskbar(QWidget *window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    const xcb_window_t id = xcb_window_t(window->winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = internAtom(connection, "_NET_WM_STATE_SKIP_PAGER");

    std::vector<xcb_atom_t> atoms;
    const auto cookie = xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 64);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        const auto *existing = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
        atoms.assign(existing, existing + count);
        free(reply);
    }
    for (xcb_atom_t atom : {skipTaskbar, skipPager}) {
        if (std::find(atoms.begin(), atoms.end(), atom) == atoms.end())
            atoms.push_back(atom);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        uint32_t(atoms.size()), atoms.data());
    xcb_flush(connection);
}

class TaskbarHider : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The widget's show event comes before its native window is mapped.
        if (event->type() == QEvent::Show && watched->isWidgetType())
            markSkipTaskbar(static_cast<QWidget *>(watched));
        return false;
    }
};
#endif // CIFROGRAI_X11

Qt::WindowFlags frameFlags(const WindowOptions &options)
{
    Qt::WindowType type = options.dialogBorder ? Qt::Dialog : Qt::Window;
#ifdef Q_OS_WIN
    // A tool window is what Windows leaves out of the task bar.
    if (!options.taskbarEntry)
        type = Qt::Tool;
#endif
    Qt::WindowFlags flags = type | Qt::CustomizeWindowHint
        | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (options.minimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

} // namespace

void applyExactFontSizes(QWidget *root)
{
    auto apply = [](QWidget *w) {
        QFont font = w->font();
        bool changed = preferStandIn(font);
        const QVariant size = w->property("pointSizeF");
        if (size.isValid()) {
            font.setPointSizeF(size.toDouble());
            changed = true;
        }
        if (changed)
            w->setFont(font);
    };
    apply(root);
    for (QWidget *child : root->findChildren<QWidget *>())
        apply(child);
}

void setupTopLevel(QWidget *window, const WindowOptions &options)
{
    applyExactFontSizes(window);
    window->setWindowFlags(frameFlags(options));
    window->setWindowIcon(QApplication::windowIcon());

    QSize size = window->size(); // the form's size is the client area
    if (auto *mainWindow = qobject_cast<QMainWindow *>(window)) {
        if (QMenuBar *menu = mainWindow->menuBar())
            size.rheight() += menu->sizeHint().height();
    }
    window->setFixedSize(size);

    QPoint topLeft;
    if (options.clientPosition) {
        topLeft = *options.clientPosition;
    } else {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        topLeft = area.center() - QPoint(size.width() / 2, size.height() / 2);
    }
    window->setGeometry(QRect(topLeft, size)); // the client area, not the frame

    if (!options.taskbarEntry) {
        window->setProperty(kSkipTaskbarProperty, true);
#ifdef CIFROGRAI_X11
        window->installEventFilter(new TaskbarHider(window));
#endif
        // Native Wayland and macOS offer a program no way to do this.
    }
}

bool skipsTaskbar(const QWidget *window)
{
    return window->property(kSkipTaskbarProperty).toBool();
}

} // namespace gui
