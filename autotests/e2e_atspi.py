#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Works the trainer of the running program through AT-SPI, as a screen-reader user would.

Opens the trainer from the menu, presses "Старт" and "Задать вопрос", reads the two numbers and
the sign of the question from their accessible names, enters the answer on the terminal and
confirms it with "Enter", and reads the verdict: once right ("Правильно!"), once wrong
("Неправильно!"). Every control is found by its accessible name, role or description and
worked through its AT-SPI action, never with the mouse or the keyboard.

Usage: e2e_atspi.py PID  (the program's process id). Exits 0 when both verdicts came as
expected, 1 otherwise. Run it with the system Python, which has the gi bindings.
"""

import sys
import time

import pyatspi

WAIT_SECONDS = 15
TRAINER_TITLE = "Тренажер устного счета по математике для учащихся 3 класса."
SIGNS = {"+": lambda a, b: a + b, "-": lambda a, b: a - b, "·": lambda a, b: a * b, ":": lambda a, b: a // b}


class Failure(Exception):
    pass


def say(text):
    print(text, flush=True)


def wait_for(what, probe, seconds=WAIT_SECONDS):
    """Polls probe() until it gives a true value; the tree changes while the program works."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            result = probe()
        except Exception:  # an object went away between two calls: look again
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure("no " + what + " after %d s" % seconds)
        time.sleep(0.05)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def find(root, test):
    """The first object below root (depth first) for which test holds, or None."""
    stack = [root]
    while stack:
        node = stack.pop()
        for child in reversed(children(node)):
            if child is None:
                continue
            if test(child):
                return child
            stack.append(child)
    return None


def named(name, roles=None):
    return lambda node: node.name == name and (roles is None or node.getRole() in roles)


def has_state(node, state):
    return node.getState().contains(state)


def act(node, *wanted):
    """Performs the first of the wanted actions (by name, any case) that the object offers."""
    action = node.queryAction()
    offered = [action.getName(i) for i in range(action.nActions)]
    for name in wanted:
        for index, offered_name in enumerate(offered):
            if offered_name.lower() == name.lower():
                if not action.doAction(index):
                    raise Failure("«%s» refused the action %s" % (node.name, offered_name))
                return
    raise Failure("«%s» offers %s, none of %s" % (node.name, offered, list(wanted)))


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


BUTTONS = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON)


def press(root, name):
    """Presses a button once it responds, as a pupil waits for it to."""
    target = wait_for("button «%s»" % name, lambda: find(root, named(name, BUTTONS)))
    wait_for("enabled «%s»" % name, lambda: has_state(target, pyatspi.STATE_ENABLED))
    act(target, "Press", "Click", "Activate")


def application(pid):
    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    return wait_for("application with process id %d on the accessibility bus" % pid, probe, 30)


def open_trainer(app):
    main = wait_for("main window", lambda: find(app, named("Цифрограй", (pyatspi.ROLE_FRAME,))))
    bar = wait_for("menu bar", lambda: find(main, lambda n: n.getRole() == pyatspi.ROLE_MENU_BAR))
    program = wait_for("menu «Программа»", lambda: find(bar, named("Программа")))
    act(program, "ShowMenu", "Press", "Click")
    item = wait_for("menu item «Тренажер устного счета»", lambda: find(program, named("Тренажер устного счета")))
    act(item, "Press", "Click", "Activate")
    say("menu: Программа → Тренажер устного счета")
    return wait_for("trainer window", lambda: find_top(app, TRAINER_TITLE))


def find_top(app, title):
    for window in children(app):
        if window is not None and window.name == title:
            return window
    return None


def label_by_description(root, description):
    """A label that tells its purpose in its description while it shows a value."""
    return find(root, lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.description == description)


def read_question(trainer):
    def probe():
        left = label_by_description(trainer, "первое число")
        sign = label_by_description(trainer, "знак действия")
        right = label_by_description(trainer, "второе число")
        if not (left and sign and right):
            return None
        values = left.name.strip(), sign.name.strip(), right.name.strip()
        if values[0].isdigit() and values[1] in SIGNS and values[2].isdigit():
            return values
        return None

    left, sign, right = wait_for("question line", probe)
    return int(left), sign, int(right)


def answer(trainer, keys):
    """Types the answer on the terminal, key by key, and confirms it; returns the verdict."""
    terminal = wait_for("terminal", lambda: find(trainer, named("терминал")))
    entry = wait_for("answer field", lambda: find(trainer, named("ваш ответ")))
    verdict = wait_for("verdict field", lambda: find(trainer, named("проверка ответа")))
    typed = ""
    for key in keys:
        press(terminal, key)
        typed += key
        # A key acts a moment after its press; the next one waits for it, as a listener does.
        wait_for("entry «%s»" % typed, lambda: text_of(entry) == typed)
    press(terminal, "Enter")
    return wait_for("verdict", lambda: text_of(verdict).strip())


def one_question(trainer, right):
    press(trainer, "Задать вопрос")
    left, sign, right_number = read_question(trainer)
    result = SIGNS[sign](left, right_number)
    keys = str(result if right else result + 1)
    say("question: %d %s %d = ?  answering %s" % (left, sign, right_number, keys))
    verdict = answer(trainer, keys)
    expected = "Правильно!" if right else "Неправильно!"
    say("verdict: %s" % verdict)
    if verdict != expected:
        raise Failure("the verdict is «%s», expected «%s»" % (verdict, expected))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    pid = int(sys.argv[1])
    try:
        app = application(pid)
        say("application: %s" % app.name)
        trainer = open_trainer(app)
        say("window: %s" % trainer.name)
        press(trainer, "Старт")
        one_question(trainer, right=True)
        one_question(trainer, right=False)
    except Failure as failure:
        say("FAILED: %s" % failure)
        return 1
    say("PASSED")
    return 0


if __name__ == "__main__":
    sys.exit(main())
