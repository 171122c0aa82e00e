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

# The monkey under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer (the asan-ubsan
# preset): a short soak with a seed of its own on every run, printed for replay. Any sanitizer
# report, leak or broken rule fails. The fuzz target had its 30 seconds among the tests above.
seed=${SOAK_SEED:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
echo "soak seed $seed (again: scripts/soak.sh --events 20000 --seed $seed --cycles 200)"
FUZZ_SECONDS=0 ./scripts/soak.sh --events 20000 --seed "$seed" --cycles 200 \
  || { echo "the soak with seed $seed failed"; exit 1; }
# In the same build, the finger-scrolling suite: windows closed with their text scrolled or still
# under the finger.
cmake --build --preset asan-ubsan --target tst_touch
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -R '^tst_touch$')

# The build without X11 (no libxcb): the program and the unit suites, and the check of what the
# program links.
cmake -S . -B build-nox11 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCIFROGRAI_X11=OFF >/dev/null
# (suites named tst_*_win.cpp are built for Windows only)
suites=$(cd autotests && ls tst_*.cpp | grep -v '_win\.cpp$' | sed 's/\.cpp$//')
cmake --build build-nox11 --target cifrograi $suites
cd build-nox11
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" -R '^tst_|^linked_libraries$'

# The program for Windows: cross-built, packed and tested under Wine.
cd ..
./scripts/windows.sh
