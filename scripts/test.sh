#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")

# The build without X11 (no libxcb): the program and the unit suites, and the check of what the
# program links.
cmake -S . -B build-nox11 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCIFROGRAI_X11=OFF >/dev/null
suites=$(cd autotests && ls tst_*.cpp | sed 's/\.cpp$//')
cmake --build build-nox11 --target cifrograi $suites
cd build-nox11
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" -R '^tst_|^linked_libraries$'

# The program for Windows: cross-built, packed and tested under Wine.
cd ..
./scripts/windows.sh
