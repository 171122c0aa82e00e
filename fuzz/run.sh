#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the test-file reader's fuzz target with clang and runs it.
#   fuzz/run.sh BUILD_DIR SECONDS
# First every seed of fuzz/corpus and a few large pathological files (1 MiB each: a reader that
# is slower than linear in the file's size would need far more than the time limit on them),
# then SECONDS of fuzzing from the seeds. Any crash, sanitizer report, hang or broken promise
# fails the run; the findings stay in BUILD_DIR.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?build folder}"
seconds="${2:-30}"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
cmake --build "$build" --target fuzz_testfile -j2

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LANG=C.UTF-8 LC_ALL=C.UTF-8
fuzzer="$build/fuzz_testfile"

# Large inputs made of what a reader might scan back and forth over.
large="$build/large"
rm -rf "$large" && mkdir -p "$large"
python3 - "$large" <<'PY'
import sys, os
out = sys.argv[1]
size = 1024 * 1024
patterns = {
    "braces": "{", "backslashes": "\\", "colons": ":", "tildes": "~", "equals": "=",
    "open-block": "Вопрос {", "one-line": "a", "answers": "~а ", "title": "::",
    "aiken-options": "A) 1\n", "aiken-questions": "В\nA) 1\nB) 2\nANSWER: A\n",
    "gift-questions": "В {=1 ~2}\n\n", "blank-lines": "\n", "crlf": "\r\n", "arrows": "=a -> b ",
}
for name, unit in patterns.items():
    data = (unit * (size // len(unit.encode()) + 1)).encode()[:size]
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
with open(os.path.join(out, "cp1251"), "wb") as f:
    f.write(bytes(range(128, 256)) * (size // 128))
PY
"$fuzzer" -timeout=10 -rss_limit_mb=2048 "$here"/corpus/* "$large"/*

work="$build/corpus"
mkdir -p "$work"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
          -print_final_stats=1 -artifact_prefix="$build/" "$work" "$here/corpus"
