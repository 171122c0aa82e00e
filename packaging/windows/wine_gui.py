#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tests the Windows packages under Wine, each in a private Wine prefix on a private X server.

  wine_gui.py packages --msi FILE.msi --zip FILE.zip [--dpi 96] [--screenshots DIR]
      1. installs the MSI silently (msiexec /i /qn) and checks the program's folder, both
         Start-menu shortcuts and the entry in "Programs and Features";
      2. starts the installed program (Qt's windows platform), finds its main window and opens
         every window kind through the menu with real mouse clicks, checks that the about and
         test windows stay out of the task bar and the main window does not, and ends the
         program through "Выход" and its question, answered "Да": exit status 0;
      3. removes it silently (msiexec /x /qn): no file, folder, shortcut or registry entry of it
         is left;
      4. unpacks the zip into a folder of its own, starts the program from there and checks
         that it wrote nothing into the prefix (registry, AppData).
  wine_gui.py bench --app APP_DIR --program cifrograi_bench.exe
      start-up to the first painted frame under Wine, the program against a bare Qt window,
      run from a copy of the program's folder.

Wine's windows are X windows: xdotool finds them by title and clicks into them; Wine turns a
Windows tool window (WS_EX_TOOLWINDOW) into an X window with _NET_WM_STATE_SKIP_TASKBAR, which
xprop reads. Menu items are found in screenshots: the menu bar's captions are the clusters of
dark pixels in its row, a popup menu's items share its height evenly.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "autotests"))
from e2e_wayland import MAIN_TITLE, QUIT_TITLE, WINDOWS  # noqa: E402  (titles and menu paths)

WAIT_SECONDS = 30
PRODUCT = "Цифрограй"
SHORTCUTS = ["Цифрограй.lnk", "Цифрограй — для интерактивной доски.lnk"]
# The menu bar's captions, and the items of each popup menu, in order.
MENU_BAR = ["Программа", "Справка", "Выход"]
MENUS = {
    "Программа": ["Карточки с заданиями", "Тесты", "Тренажер устного счета", "Печать заданий…"],
    "Тесты": ["Вариант %d" % n for n in range(1, 11)],
    "Справка": ["Вызов справки", "О программе..."],
}
# Every window kind: the shared list, with the print window before help and about, so that the
# last windows opened are small ones the quit question covers whole.
WINDOWS = WINDOWS[:-2] + [(("Программа", "Печать заданий…"), "Печать заданий")] + WINDOWS[-2:]
TOOL_WINDOWS = ("О программе...", "Математика 3 класс. Тесты.")


class Failure(Exception):
    pass


def say(text):
    print("wine_gui: " + text, flush=True)


def wait_for(what, probe, seconds=WAIT_SECONDS):
    deadline = time.monotonic() + seconds
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure("no %s after %d s" % (what, seconds))
        time.sleep(0.1)


def run(args, env=None, check=True, **kwargs):
    result = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kwargs)
    if check and result.returncode != 0:
        raise Failure("%s ended with %d: %s" % (" ".join(args), result.returncode,
                                                 result.stderr.decode(errors="replace")[-2000:]))
    return result


class Session:
    """A private X server and a private Wine prefix; everything started is ended on close."""

    def __init__(self, work, dpi):
        self.work = work
        self.processes = []
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1200x24",
                                      "-nolisten", "tcp"], pass_fds=[write],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            display = pipe.readline().strip()
        if not display:
            raise Failure("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + display, WINEPREFIX=os.path.join(work, "prefix"),
                        WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        for name in list(self.env):
            if name.startswith("QT_") or name in ("WAYLAND_DISPLAY", "XDG_SESSION_TYPE"):
                del self.env[name]
        self.prefix = self.env["WINEPREFIX"]
        self.wine(["wineboot", "--init"])
        if dpi != 96:
            for key in (r"HKCU\Control Panel\Desktop",
                        r"HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts"):
                self.wine(["reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f"])
        self.wineserver_wait()

    def wine(self, args, check=True):
        return run(["wine"] + args, env=self.env, check=check)

    def wineserver_wait(self):
        run(["wineserver", "--wait"], env=self.env, check=False)

    def start(self, args, log):
        process = subprocess.Popen(["wine"] + args, env=self.env, stdout=log, stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def close(self):
        run(["wineserver", "--kill"], env=self.env, check=False)
        for process in self.processes:
            if process.poll() is None:
                process.kill()
            process.wait()
        self.xvfb.terminate()
        self.xvfb.wait()

    # ---- X windows ----------------------------------------------------------------------

    def x(self, args, check=True):
        return run(args, env=self.env, check=check).stdout.decode()

    def windows_named(self, title):
        out = self.x(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(title)], check=False)
        return [int(w) for w in out.split()]

    def window(self, title):
        return wait_for("window «%s»" % title, lambda: (self.windows_named(title) or [None])[0])

    def visible_top_levels(self):
        out = self.x(["xwininfo", "-root", "-children"])
        ids = [int(m, 16) for m in re.findall(r"^\s+(0x[0-9a-f]+)", out, re.M)]
        return [w for w in ids if "IsViewable" in self.x(["xwininfo", "-id", str(w)], check=False)]

    def geometry(self, window):
        out = self.x(["xwininfo", "-id", str(window)])
        value = lambda name: int(re.search(r"%s:\s+(-?\d+)" % name, out).group(1))
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"))

    def skips_task_bar(self, window):
        return "_NET_WM_STATE_SKIP_TASKBAR" in self.x(["xprop", "-id", str(window), "_NET_WM_STATE"], check=False)

    def click(self, x, y):
        self.x(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"])

    def raise_window(self, window):
        self.x(["xdotool", "windowraise", str(window)])

    def grab(self, x, y, width, height):
        """Grey levels of a screen rectangle, row by row."""
        data = run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                    "-colorspace", "gray", "-depth", "8", "gray:-"], env=self.env).stdout
        return [data[row * width:(row + 1) * width] for row in range(height)]

    def screenshot(self, path):
        run(["import", "-window", "root", path], env=self.env)


# ---- the menu ---------------------------------------------------------------------------

def dark_clusters(rows, gap):
    """Column ranges holding dark pixels (also the grey text of an inactive window's menu bar),
    merged across gaps narrower than gap."""
    columns = [any(row[c] < 170 for row in rows) for c in range(len(rows[0]))]
    clusters = []
    for c, dark in enumerate(columns):
        if not dark:
            continue
        if clusters and c - clusters[-1][1] <= gap:
            clusters[-1][1] = c
        else:
            clusters.append([c, c])
    return clusters


class Menu:
    def __init__(self, session, main, scale):
        self.session = session
        self.main = main
        self.scale = scale

    def bar_positions(self):
        """The centres of the menu bar's captions, found in its row of the main window."""
        x, y, width, _ = self.session.geometry(self.main)
        band = round(19 * self.scale)
        rows = self.session.grab(x, y, width, band)
        clusters = dark_clusters(rows, round(6 * self.scale))
        if len(clusters) != len(MENU_BAR):
            raise Failure("the menu bar shows %d captions, not %d" % (len(clusters), len(MENU_BAR)))
        return {caption: (x + (a + b) // 2, y + band // 2) for caption, (a, b) in zip(MENU_BAR, clusters)}

    def popup(self, before):
        """The popup menu that appeared since the windows in before were listed."""
        def new_window():
            fresh = [w for w in self.session.visible_top_levels() if w not in before]
            return fresh[-1] if fresh else None
        return wait_for("popup menu", new_window, 10)

    def choose(self, path):
        self.session.raise_window(self.main)
        time.sleep(0.2)
        positions = self.bar_positions()
        before = set(self.session.visible_top_levels())
        self.session.click(*positions[path[0]])
        items = MENUS.get(path[0])
        for caption in path[1:]:
            popup = self.popup(before)
            before = set(self.session.visible_top_levels())
            x, y, width, height = self.session.geometry(popup)
            index = items.index(caption)
            self.session.click(x + width // 2, y + round(height * (index + 0.5) / len(items)))
            items = MENUS.get(caption)
        say("menu: " + " → ".join(path))


# ---- the packages -----------------------------------------------------------------------

def registry_export(session, key):
    path = os.path.join(session.work, "export.reg")
    session.wine(["regedit", "/E", "Z:" + path.replace("/", "\\"), key], check=False)
    if not os.path.exists(path):
        return ""
    with open(path, "rb") as f:
        text = f.read().decode("utf-16")
    os.remove(path)
    return text


def start_menu(session):
    return os.path.join(session.prefix, "drive_c", "users", os.environ.get("USER", "root"),
                        "AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs")


def program_files(session):
    return os.path.join(session.prefix, "drive_c", "Program Files", PRODUCT)


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def start_program(session, exe, log_name):
    log = open(os.path.join(session.work, log_name), "w")
    process = session.start([exe], log)
    main = session.window(MAIN_TITLE)
    say("main window: X window %d at %s" % (main, session.geometry(main)))
    return process, main


def open_every_window(session, main, scale, screenshots):
    """Opens every window kind through the menu; checks which of them stay out of the task bar."""
    if session.skips_task_bar(main):
        raise Failure("the main window is kept out of the task bar")
    menu = Menu(session, main, scale)
    for shot, (path, title) in enumerate(WINDOWS, 1):
        menu.choose(path)
        window = session.window(title)
        tool = title.startswith(TOOL_WINDOWS)
        if tool != session.skips_task_bar(window):
            raise Failure("«%s» is %s the task bar" % (title, "in" if tool else "kept out of"))
        say("open: %s%s" % (title, " (no task-bar entry)" if tool else ""))
        if screenshots:
            time.sleep(0.5)
            session.screenshot(os.path.join(screenshots, "%02d.png" % shot))
        # Windows open centred, over the main window's menu, and with no window manager
        # nothing raises the main window again: move the new one below the menu bar.
        x, y, _, _ = session.geometry(main)
        session.x(["xdotool", "windowmove", "--sync", str(window), str(x), str(y + round(40 * scale))], check=False)


def quit_program(session, main, process, scale, screenshots=None):
    """Ends the program through «Выход» and its question, answered «Да»: exit status 0."""
    Menu(session, main, scale).choose(("Выход",))
    box = session.window(QUIT_TITLE)
    x, y, width, height = session.geometry(box)
    if screenshots:
        time.sleep(0.5)
        session.screenshot(os.path.join(screenshots, "quit.png"))
    # The buttons are the dark clusters of the box's bottom band, inside its frame: "Да" is the
    # first.
    band, edge = round(height * 0.3), round(4 * scale)
    rows = session.grab(x + edge, y + height - band, width - 2 * edge, band - edge)
    buttons = dark_clusters(rows, round(8 * scale))
    if len(buttons) != 2:
        raise Failure("the quit question shows %d buttons, not 2" % len(buttons))
    yes = buttons[0]
    # Without a window manager the first click into a new Wine window may only activate it:
    # click again while the question is still there.
    for attempt in range(3):
        session.click(x + edge + (yes[0] + yes[1]) // 2, y + height - band + (band - edge) // 2)
        try:
            status = process.wait(5)
            break
        except subprocess.TimeoutExpired:
            if not session.windows_named(QUIT_TITLE):
                wait_for("end of the program", lambda: process.poll() is not None)
                status = process.returncode
                break
    else:
        raise Failure("the program still runs after «Да» in the quit question")
    if status != 0:
        raise Failure("the program ended with status %d" % status)
    say("quit: «Да» in the question, exit status 0")


def test_msi(session, msi, scale, screenshots):
    session.wine(["msiexec", "/i", windows_path(msi), "/qn"])
    folder = program_files(session)
    exe = os.path.join(folder, "cifrograi.exe")
    if not os.path.isfile(exe):
        raise Failure("no %s after the installation" % exe)
    for name in SHORTCUTS:
        if not os.path.isfile(os.path.join(start_menu(session), name)):
            raise Failure("no Start-menu shortcut «%s»" % name)
    entry = registry_export(session, r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall")
    for value in ('"DisplayName"="%s"' % PRODUCT, '"Publisher"="Разработчики Цифрограя"', '"DisplayVersion"="3.0'):
        if value not in entry:
            raise Failure("the entry in Programs and Features lacks %s" % value)
    say("installed: %s, %d files; both shortcuts; listed as «%s»" % (folder, sum(len(f) for _, _, f in os.walk(folder)), PRODUCT))

    process, main = start_program(session, r"C:\Program Files\%s\cifrograi.exe" % PRODUCT, "program.log")
    open_every_window(session, main, scale, screenshots)
    quit_program(session, main, process, scale, screenshots)

    session.wine(["msiexec", "/x", windows_path(msi), "/qn"])
    session.wineserver_wait()
    left = [p for p in (folder,) + tuple(os.path.join(start_menu(session), n) for n in SHORTCUTS) if os.path.exists(p)]
    if left:
        raise Failure("left after removal: %s" % ", ".join(left))
    entry = registry_export(session, r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall")
    if PRODUCT in entry or registry_export(session, r"HKEY_LOCAL_MACHINE\Software\Cifrograi"):
        raise Failure("registry entries are left after removal")
    say("removed: no file, shortcut or registry entry left")


def snapshot(root):
    found = set()
    for folder, _, files in os.walk(root):
        for name in files:
            found.add(os.path.join(folder, name))
    return found


def registry_keys(session):
    keys = set()
    for hive in ("user.reg", "system.reg", "userdef.reg"):
        path = os.path.join(session.prefix, hive)
        if os.path.exists(path):
            with open(path, errors="replace") as f:
                keys |= {line.split("]")[0] + "]" for line in f if line.startswith("[")}
    return keys


def test_zip(session, archive, scale):
    """The portable folder: unpacked, started from there, ended; it writes nothing."""
    stick = os.path.join(session.work, "stick")
    with zipfile.ZipFile(archive) as z:
        top = {name.split("/")[0] for name in z.namelist()}
        if len(top) != 1:
            raise Failure("the zip holds %d top folders, not one" % len(top))
        z.extractall(stick)
    folder = os.path.join(stick, top.pop())
    session.wineserver_wait()
    files_before = snapshot(os.path.join(session.prefix, "drive_c"))
    keys_before = registry_keys(session)
    process, main = start_program(session, windows_path(os.path.join(folder, "cifrograi.exe")), "portable.log")
    say("portable: started from %s" % folder)
    quit_program(session, main, process, scale)
    session.wineserver_wait()
    added = sorted(snapshot(os.path.join(session.prefix, "drive_c")) - files_before)
    added += sorted(registry_keys(session) - keys_before)
    if added:
        raise Failure("the portable program left %s" % ", ".join(added))
    say("portable: no file and no registry key written")


def packages(args):
    work = tempfile.mkdtemp(prefix="cifrograi-wine-")
    scale = args.dpi / 96
    if args.screenshots:
        os.makedirs(args.screenshots, exist_ok=True)
    session = None
    try:
        session = Session(work, args.dpi)
        test_msi(session, os.path.abspath(args.msi), scale, args.screenshots)
        test_zip(session, os.path.abspath(args.zip), scale)
    except Failure as failure:
        say("FAILED: %s" % failure)
        for log in ("program.log", "portable.log"):
            path = os.path.join(work, log)
            if os.path.exists(path) and os.path.getsize(path):
                print("--- %s" % log)
                print(open(path, errors="replace").read()[-3000:])
        return 1
    finally:
        if session:
            session.close()
        shutil.rmtree(work, ignore_errors=True)
    say("packages: all passed")
    return 0


def bench(args):
    """The benchmark's start-up figures under Wine, run from a copy of the program's folder so
    that it loads what the installed program loads; prints the Windows row of the table."""
    work = tempfile.mkdtemp(prefix="cifrograi-wine-")
    session = None
    try:
        session = Session(work, 96)
        folder = os.path.join(work, "app")
        shutil.copytree(args.app, folder)
        exe = os.path.join(folder, "cifrograi_bench.exe")
        shutil.copy(args.program, exe)
        result = run(["wine", windows_path(exe), "startup"], env=session.env, cwd=folder, timeout=1800)
        out = result.stdout.decode(errors="replace")
        figure = lambda label: float(re.search(r"\| %s\s+\|\s+([0-9.]+)" % re.escape(label), out).group(1))
        program = figure("(a) start-up to first frame, program")
        bare = figure("(a) start-up to first frame, bare window")
        print("| %-46s | %10.3f     | program %.3f ms, bare %.3f ms, target <= 1.10"
              % ("(a) ratio program / bare, Windows under Wine", program / bare, program, bare))
    except (Failure, AttributeError) as failure:
        say("FAILED: %s" % failure)
        return 1
    finally:
        if session:
            session.close()
        shutil.rmtree(work, ignore_errors=True)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("packages")
    p.add_argument("--msi", required=True)
    p.add_argument("--zip", required=True)
    p.add_argument("--dpi", type=int, default=96)
    p.add_argument("--screenshots")
    b = sub.add_parser("bench")
    b.add_argument("--app", required=True, help="the program's deployed folder")
    b.add_argument("--program", required=True, help="cifrograi_bench.exe")
    args = parser.parse_args()
    return packages(args) if args.command == "packages" else bench(args)


if __name__ == "__main__":
    sys.exit(main())
