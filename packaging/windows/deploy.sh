#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the program's folder for Windows: what `cmake --install` puts in place (cifrograi.exe,
# its fonts and translation) and beside it every DLL it loads (Qt, the MinGW-w64 runtime) and
# the two Qt plugins it needs (the windows platform and the Vista style), all stripped. Nothing
# else: this folder is what the MSI installs and what the portable zip holds.
#
#   deploy.sh BUILD_DIR QT_PREFIX OUT_DIR
set -euo pipefail

build=${1:?usage: deploy.sh BUILD_DIR QT_PREFIX OUT_DIR}
qt=${2:?usage: deploy.sh BUILD_DIR QT_PREFIX OUT_DIR}
out=${3:?usage: deploy.sh BUILD_DIR QT_PREFIX OUT_DIR}
mingw=x86_64-w64-mingw32
# Where the DLLs the program may load come from; a DLL found in none of them is Windows' own.
dll_dirs=("$qt/bin" /usr/lib/gcc/$mingw/12-posix /usr/$mingw/lib)
plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll)

rm -rf "$out"
cmake --install "$build" --prefix "$out" >/dev/null
exe=$(find "$out" -name cifrograi.exe -print -quit)
[ -n "$exe" ] || { echo "deploy: cmake --install put no cifrograi.exe into $out" >&2; exit 1; }
app=$(dirname "$exe")

for plugin in "${plugins[@]}"; do
  mkdir -p "$app/$(dirname "$plugin")"
  cp "$qt/plugins/$plugin" "$app/$plugin"
done

# The DLLs named in a PE file's import table.
imports() { $mingw-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }

# Every DLL the program and the plugins load, followed to the end.
queue=("$exe")
for plugin in "${plugins[@]}"; do queue+=("$app/$plugin"); done
declare -A seen=()
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r dll; do
    key=${dll,,}
    [ -z "${seen[$key]:-}" ] || continue
    seen[$key]=1
    for dir in "${dll_dirs[@]}"; do
      if [ -f "$dir/$dll" ]; then
        cp "$dir/$dll" "$app/$dll"
        queue+=("$app/$dll")
        break
      fi
    done
  done < <(imports "$file")
done

find "$out" \( -iname "*.exe" -o -iname "*.dll" \) -print0 | while IFS= read -r -d "" binary; do
  $mingw-strip --strip-unneeded "$binary"
done
