#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Works the running program through AT-SPI in a Wayland session without an X server.

Checks that the program runs on Qt's native Wayland platform (its Wayland plugin is loaded),
opens every window kind through the main window's menu (the task cards, the ten test variants,
the trainer, the help and the about window), checks that each appears under its title, and then
ends the program through "Выход" and the quit question, answered "Да".

Native Wayland gives a client no way to move another client's pointer or to send it input, so
the menu is worked through the accessibility bus, as a screen reader does: every command is the
AT-SPI action of the menu item itself, which runs the same QAction a click would.

Usage: e2e_wayland.py PID. Exits 0 when every window opened and the quit was asked and
answered; the caller checks the program's own exit status.
"""

import sys

import pyatspi
from gi.repository import Atspi, GLib

from e2e_atspi import Failure, act, application, children, find, named, say, wait_for

MAIN_TITLE = "Цифрограй"
QUIT_TITLE = "Арифмик. Тренажер для учащихся 3 класса"

# (menu path, title of the window it opens), in menu order.
WINDOWS = [(("Программа", "Карточки с заданиями"), "Математика 3 класс. Задачи и уравнения.")]
WINDOWS += [(("Программа", "Тесты", "Вариант %d" % n), "Математика 3 класс. Тесты. Вариант %d" % n)
            for n in range(1, 11)]
WINDOWS += [
    (("Программа", "Тренажер устного счета"), "Тренажер устного счета по математике для учащихся 3 класса."),
    (("Справка", "Вызов справки"), "Справка"),
    (("Справка", "О программе..."), "О программе..."),
]


def mapped_platform_plugins(pid):
    with open("/proc/%d/maps" % pid) as maps:
        return {line.rsplit("/", 1)[-1].strip() for line in maps if "/platforms/" in line}


def top_level(app, title):
    for window in children(app):
        if window is not None and window.name == title:
            return window
    return None


def act_without_reply(node):
    """Presses a control whose handler may not return before the test goes on (it runs a
    question's event loop, or ends the program): a missing reply is not a failure."""
    Atspi.set_timeout(3000, 3000)
    try:
        act(node, "Press", "Click", "Activate")
    except GLib.GError as error:
        if "reply" not in str(error):
            raise


def choose(app, path, asks=False):
    """Chooses a menu command by its path from the main window's menu bar.

    A command that asks a question (asks=True) answers the accessibility call only once the
    question is answered, because the box runs its own event loop inside the command; the call
    is then left to time out and the question is looked for at once."""
    main = wait_for("main window", lambda: top_level(app, MAIN_TITLE))
    node = wait_for("menu bar", lambda: find(main, lambda n: n.getRole() == pyatspi.ROLE_MENU_BAR))
    for depth, caption in enumerate(path):
        item = wait_for("menu item «%s»" % caption, lambda: find(node, named(caption)))
        if depth < len(path) - 1:
            act(item, "ShowMenu", "Press", "Click")
        elif asks:
            act_without_reply(item)
        else:
            act(item, "Press", "Click", "Activate")
        node = item
    say("menu: " + " → ".join(path))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    pid = int(sys.argv[1])
    try:
        app = application(pid)
        plugins = mapped_platform_plugins(pid)
        say("platform plugins loaded: %s" % ", ".join(sorted(plugins)))
        if "libqwayland-generic.so" not in plugins:
            raise Failure("the program does not run on the Wayland platform")
        wait_for("main window", lambda: top_level(app, MAIN_TITLE))
        for path, title in WINDOWS:
            choose(app, path)
            wait_for("window «%s»" % title, lambda: top_level(app, title))
            say("open: %s" % title)
        choose(app, ("Выход",), asks=True)
        box = wait_for("quit question",
                       lambda: find(app, lambda n: n.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)))
        say("question: %s" % box.name)
        if box.name != QUIT_TITLE:
            raise Failure("the box «%s» is not the quit question" % box.name)
        yes = wait_for("button «Да»", lambda: find(box, named("Да", (pyatspi.ROLE_PUSH_BUTTON,))))
        act_without_reply(yes)
        say("answered: Да")
    except Failure as failure:
        say("FAILED: %s" % failure)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
