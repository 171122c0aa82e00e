#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program for 64-bit Windows, made here on Debian 12 from Debian's packages alone: installs
# what is missing (MinGW-w64, Wine, msitools, ...), builds Qt for Windows from Debian's sources
# or takes it from the cache, cross-builds the program and packs it into
#   build-windows/cifrograi-VERSION-x64.msi   the installer for every user of a computer
#   build-windows/cifrograi-VERSION-x64.zip   the portable folder
# then tests it under Wine: the unit suites (offscreen), the installer and the installed program
# on a private X server (windows platform), the uninstaller, and the portable folder.
#
#   ./scripts/windows.sh          all of that
#   ./scripts/windows.sh build    up to the packages, no tests
#   ./scripts/windows.sh bench    start-up under Wine, the program against a bare Qt window
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
what=${1:-all}
case $what in all | build | bench) ;; *) echo "usage: $0 [all|build|bench]" >&2; exit 2 ;; esac

./scripts/setup.sh
started=$(date +%s)
# The Qt build's output is shown as it comes; its last line names the folder. (No tee to
# /dev/stderr: where the error output is a file, opening it again would empty that file.)
qt_log=$(mktemp)
packaging/windows/build-qt.sh | tee "$qt_log" >&2
qt=$(tail -n1 "$qt_log")
rm -f "$qt_log"

build=$root/build-windows
version=$(sed -n 's/^project(cifrograi VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
jobs=${CIFROGRAI_JOBS:-2}

# The fonts the unit suites see on the offscreen platform: those the program ships.
fonts=$build/test-fonts
mkdir -p "$fonts"
ln -sf /usr/share/fonts/truetype/liberation/Liberation{Sans,Mono}-*.ttf \
       /usr/share/fonts/opentype/urw-base35/URWBookman-*.otf "$fonts/"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$root/packaging/windows/mingw-toolchain.cmake" -DCIFROGRAI_MINGW_QT="$qt" \
      -DCMAKE_CROSSCOMPILING_EMULATOR="$root/packaging/windows/wine-run.sh;$qt;$build/wine;$fonts" >/dev/null
cmake --build "$build" -j "$jobs"

app=$build/deploy/cifrograi-$version
packaging/windows/deploy.sh "$build" "$qt" "$app"
msi=$build/cifrograi-$version-x64.msi
zip=$build/cifrograi-$version-x64.zip
icon=$(find "$build" -name cifrograi.ico -not -path "$app/*" -print -quit)
[ -n "$icon" ] || { echo "windows: the build made no cifrograi.ico" >&2; exit 1; }
packaging/windows/make-msi.sh "$app" "$icon" "$version.0" "$msi"
rm -f "$zip"
(cd "$(dirname "$app")" && zip -q -r -9 "$zip" "$(basename "$app")")
echo "windows: $(basename "$msi") $(du -k "$msi" | cut -f1) KiB, $(basename "$zip") $(du -k "$zip" | cut -f1) KiB," \
     "built in $(( $(date +%s) - started )) s"

case $what in
build) exit 0 ;;
bench)
  exec /usr/bin/python3 packaging/windows/wine_gui.py bench --app "$app" --program "$build/benchmarks/cifrograi_bench.exe" ;;
esac

# The unit suites under Wine on the offscreen platform (a private X server for those that ask
# for the windows platform), then the packages: installed, worked through the menu and removed;
# the portable folder. Both run, whatever the first gives.
tests_started=$(date +%s)
status=0
(cd "$build" && xvfb-run -a -s "-screen 0 1280x1024x24" \
   ctest --output-on-failure -j "$jobs" --timeout 600 -R '^tst_') || status=1
WINEPREFIX=$build/wine wineserver -k 2>/dev/null || true
/usr/bin/python3 packaging/windows/wine_gui.py packages --msi "$msi" --zip "$zip" || status=1
echo "windows: tests under Wine took $(( $(date +%s) - tests_started )) s"
exit $status
