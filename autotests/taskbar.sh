#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command on the X server of DISPLAY as if a desktop's task bar or panel took part of the
# screen: the root window's _NET_WORKAREA, which a desktop's window manager keeps and from which
# the xcb platform reads a screen's available geometry, is set to the given rectangle first.
#
#   taskbar.sh X,Y,WIDTH,HEIGHT COMMAND...
#
# The server must keep its root window's properties when its last client leaves (Xvfb -noreset):
# the command may connect more than once.
set -euo pipefail
area=${1:?work area X,Y,WIDTH,HEIGHT}
shift
xprop -root -format _NET_WORKAREA 32c -set _NET_WORKAREA "$area"
exec "$@"
