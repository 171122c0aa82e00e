#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Works the built program through AT-SPI, as a screen reader does: a private X server (Xvfb) and
# a private session bus (dbus-run-session), the program on the xcb platform with its
# accessibility bridge always on, and e2e_atspi.py driving it.
#
#   e2e_atspi.sh PROGRAM
#
# Exits 0 when the run passed. Every process it starts, also those the session bus starts on
# demand (the accessibility bus and its registry), is ended before it exits, on failure too.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Inside the session bus: the program and the driving script.
if [ "${1:-}" = --in-session ]; then
    program=$2
    log=$3
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$log" 2>&1 &
    app=$!
    /usr/bin/python3 "$here/e2e_atspi.py" "$app"
    status=$?
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
    exit $status
fi

program=${1:?usage: e2e_atspi.sh PROGRAM}
if [ ! -x "$program" ]; then
    echo "e2e_atspi: no program at $program" >&2
    exit 2
fi

. "$here/e2e_processes.sh" e2e
start_work_folder session program xvfb

# A free display: Xvfb picks it and writes its number to the given descriptor.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for attempt in $(seq 1 100); do
    [ -s "$work/display" ] && break
    kill -0 $xvfb 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "e2e_atspi: Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset AT_SPI_BUS_ADDRESS NO_AT_BRIDGE QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS
echo "e2e_atspi: display $DISPLAY"

# In the background, so that an interrupt reaches the clean-up at once.
dbus-run-session -- "$here/e2e_atspi.sh" --in-session "$program" "$work/program.log" 2>"$work/session.log" &
wait $!
