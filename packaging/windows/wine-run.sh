#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows program of the cross build under Wine, in a private Wine prefix; the build's
# CMAKE_CROSSCOMPILING_EMULATOR, so `ctest` runs the unit suites through it.
#
#   wine-run.sh QT_PREFIX WINE_PREFIX FONT_DIR PROGRAM.exe [ARG]...
#
# Windows finds the Qt and MinGW-w64 DLLs through WINEPATH. Wine hands the program no QT_*
# variable of its own, but passes WINEQT_X on as QT_X: every QT_* variable set here (by ctest's
# ENVIRONMENT, say) is passed on that way. Without a console, Qt would log to the debugger
# channel, which WINEDEBUG=-all silences: its messages go to stderr instead. The offscreen
# platform on Windows reads fonts only from QT_QPA_FONTDIR: FONT_DIR unless it is set.
set -euo pipefail

qt=${1:?usage: wine-run.sh QT_PREFIX WINE_PREFIX FONT_DIR PROGRAM [ARG]...}
export WINEPREFIX=${2:?}
fonts=${3:?}
shift 3

# A folder of this machine as Windows names it.
windows_path() { local path="Z:$1"; echo "${path//\//\\}"; }

export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPATH="$(windows_path "$qt/bin");$(windows_path /usr/lib/gcc/x86_64-w64-mingw32/12-posix);$(windows_path /usr/x86_64-w64-mingw32/lib)"

# One prefix is set up once, also when ctest starts several programs at a time.
(
  flock 9
  if [ ! -f "$WINEPREFIX/.ready" ]; then
    mkdir -p "$WINEPREFIX"
    wine wineboot --init >/dev/null 2>&1
    wineserver --wait
    touch "$WINEPREFIX/.ready"
  fi
) 9>"$WINEPREFIX.lock"

export QT_FORCE_STDERR_LOGGING=${QT_FORCE_STDERR_LOGGING:-1}
export QT_QPA_FONTDIR=${QT_QPA_FONTDIR:-$(windows_path "$fonts")}
for name in $(compgen -e); do
  [[ $name == QT_* ]] && export "WINE$name=${!name}"
done

exec wine "$@"
