#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the benchmark and prints its table, on a private Xvfb screen (xcb) like a real desktop;
# then the row of the Windows build: its start-up under Wine against a bare Qt window under Wine
# (scripts/windows.sh bench, which builds Qt for Windows first unless it is cached).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench --target cifrograi_bench
dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" ./build-bench/benchmarks/cifrograi_bench "$@"
[ $# -gt 0 ] || ./scripts/windows.sh bench | tail -n 1
