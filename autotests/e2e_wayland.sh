#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs the built program in a Wayland session: a private headless Weston with XWayland.
#
#   1. WAYLAND_DISPLAY and DISPLAY both set, QT_QPA_PLATFORM unset: the program must choose X11,
#      so its main window is an X window of the program's process on XWayland, and Qt's
#      Wayland plugin is never loaded.
#   2. The same session with QT_QPA_PLATFORM=wayland set by the user: the program runs natively
#      on Wayland and never loads the X11 plugin.
#   3. Only WAYLAND_DISPLAY set: the program falls back to native Wayland; e2e_wayland.py opens
#      every window kind through the menu over the accessibility bus and quits through the quit
#      question; the program must end with status 0.
#
#   e2e_wayland.sh PROGRAM
#
# Exits 0 when all passed, 77 (skipped) only when Weston cannot start here, 1 otherwise. Every
# process it starts is ended before it exits.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WAIT_SECONDS=20

# Inside the session bus of step 3: the program and the driving script.
if [ "${1:-}" = --in-session ]; then
    program=$2
    log=$3
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$log" 2>&1 &
    app=$!
    /usr/bin/python3 "$here/e2e_wayland.py" "$app"
    status=$?
    for attempt in $(seq 1 $((WAIT_SECONDS * 10))); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$app" 2>/dev/null; then
        echo "e2e_wayland: the program is still running after the quit question" >&2
        kill "$app" 2>/dev/null
        wait "$app" 2>/dev/null
        exit 1
    fi
    wait "$app"
    code=$?
    echo "e2e_wayland: the program ended with status $code"
    [ $status -eq 0 ] && [ $code -eq 0 ] || exit 1
    exit 0
fi

program=${1:?usage: e2e_wayland.sh PROGRAM}
if [ ! -x "$program" ]; then
    echo "e2e_wayland: no program at $program" >&2
    exit 2
fi
if ! command -v weston >/dev/null; then
    echo "e2e_wayland: SKIPPED: weston is not installed (Debian: weston xwayland qt6-wayland)" >&2
    exit 77
fi

. "$here/e2e_processes.sh" e2e-wayland
start_work_folder weston program1 program2 program3 session

fail() {
    echo "e2e_wayland: FAILED: $*" >&2
    exit 1
}

# Waits until the command succeeds; false after WAIT_SECONDS.
poll() {
    local attempt
    for attempt in $(seq 1 $((WAIT_SECONDS * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

plugin_loaded() { grep -q "/platforms/$2\$" "/proc/$1/maps" 2>/dev/null; }

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
# As in a desktop's Wayland session, where Qt on its own would choose native Wayland.
export LANG=C.UTF-8 LC_ALL=C.UTF-8 XDG_SESSION_TYPE=wayland
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM AT_SPI_BUS_ADDRESS NO_AT_BRIDGE DBUS_SESSION_BUS_ADDRESS
socket="cifrograi-$$"

weston --backend=headless-backend.so --xwayland --width=1280 --height=1024 --idle-time=0 \
       --socket="$socket" --log="$work/weston.log" >/dev/null 2>&1 &
weston=$!
x_display() { sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" 2>/dev/null | tail -n1; }
weston_ready() { [ -S "$XDG_RUNTIME_DIR/$socket" ] && [ -n "$(x_display)" ]; }
if ! poll weston_ready; then
    echo "e2e_wayland: SKIPPED: headless Weston with XWayland did not start here" >&2
    [ -s "$work/weston.log" ] && tail -n 20 "$work/weston.log" >&2
    exit 77
fi
xdisplay=$(x_display)
echo "e2e_wayland: Weston on $socket, XWayland on $xdisplay"

# 1. Both displays, no choice by the user: X11 through XWayland.
WAYLAND_DISPLAY=$socket DISPLAY=$xdisplay "$program" >"$work/program1.log" 2>&1 &
app=$!
main_x_window() { DISPLAY=$xdisplay xdotool search --pid "$app" --name '^Цифрограй$' 2>/dev/null | head -n1; }
has_main_x_window() { [ -n "$(main_x_window)" ]; }
poll has_main_x_window || fail "with DISPLAY and WAYLAND_DISPLAY set no X window «Цифрограй» of the program appeared"
echo "e2e_wayland: 1. main window is X window $(main_x_window):" \
     "$(DISPLAY=$xdisplay xprop -id "$(main_x_window)" WM_CLASS _NET_WM_PID | tr '\n' ' ')"
plugin_loaded "$app" libqxcb.so || fail "the X11 plugin is not loaded"
plugin_loaded "$app" libqwayland-generic.so && fail "the Wayland plugin is loaded although X11 was chosen"
kill "$app"; wait "$app" 2>/dev/null

# 2. Both displays, the user asks for Wayland: that is what the program runs on.
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$socket DISPLAY=$xdisplay "$program" >"$work/program2.log" 2>&1 &
app=$!
wayland_loaded() { plugin_loaded "$app" libqwayland-generic.so; }
poll wayland_loaded || fail "with QT_QPA_PLATFORM=wayland the Wayland plugin was not loaded"
sleep 1
kill -0 "$app" 2>/dev/null || fail "with QT_QPA_PLATFORM=wayland the program ended at start"
plugin_loaded "$app" libqxcb.so && fail "with QT_QPA_PLATFORM=wayland the X11 plugin was loaded"
has_main_x_window && fail "with QT_QPA_PLATFORM=wayland an X window appeared"
echo "e2e_wayland: 2. QT_QPA_PLATFORM=wayland: native Wayland, no X window"
kill "$app"; wait "$app" 2>/dev/null

# 3. Only WAYLAND_DISPLAY: native Wayland, every window through the menu, the quit question.
echo "e2e_wayland: 3. Wayland only"
WAYLAND_DISPLAY=$socket dbus-run-session -- "$here/e2e_wayland.sh" --in-session "$program" "$work/program3.log" \
    2>"$work/session.log" &
wait $!
