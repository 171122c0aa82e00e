#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds the monkey soak with AddressSanitizer and
# UndefinedBehaviorSanitizer (CMake preset asan-ubsan) and runs it on the offscreen platform:
# 1,000,000 random events, each checked against the windows' state tables, then every window kind
# opened and closed 10,000 times while the resident memory is watched. Then the test-file
# reader's fuzz target runs for FUZZ_SECONDS (default 1800; the test suite gives it 30; 0 leaves
# it out). Any sanitizer report (a leak too) or broken rule fails the run.
#   ./scripts/soak.sh                                   # the full run
#   ./scripts/soak.sh --events 20000 --seed 3 --cycles 100   # a shorter one
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset asan-ubsan >/dev/null
cmake --build --preset asan-ubsan --target cifrograi_soak

args=("$@")
[ ${#args[@]} -gt 0 ] || args=(--events 1000000 --seed 1 --cycles 10000)

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=0:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1
[ -f soak/lsan.supp ] && export LSAN_OPTIONS=suppressions=$PWD/soak/lsan.supp
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
# An empty data folder: the monkey knows the built-in windows, not a teacher's test files.
export XDG_DATA_HOME=$PWD/build-asan/empty-data-home

log=build-asan/soak.log
start=$(date +%s)
status=0
./build-asan/soak/cifrograi_soak "${args[@]}" 2>&1 | tee "$log" || status=$?
reports=$(grep -cE 'runtime error:|ERROR: AddressSanitizer|ERROR: LeakSanitizer' "$log" || true)
echo "sanitizer reports     $reports"
echo "exit status           $status (log in $log, $(( $(date +%s) - start )) s in all)"
fuzz_status=0
if [ "${FUZZ_SECONDS:-1800}" -gt 0 ]; then
  ./fuzz/run.sh build-fuzz "${FUZZ_SECONDS:-1800}" || fuzz_status=$?
  echo "fuzzing               exit status $fuzz_status (findings in build-fuzz/)"
fi
[ "$status" -eq 0 ] && [ "$reports" -eq 0 ] && [ "$fuzz_status" -eq 0 ]
