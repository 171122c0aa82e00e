#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Qt for 64-bit Windows (MinGW-w64) from Debian's own source packages qt6-base and
# libzstd, once: the result is cached under
#   ${XDG_CACHE_HOME:-~/.cache}/cifrograi/qt-<version>-mingw-<hash>
# where the hash covers the source versions, this script and the toolchain file, so a change
# of any of them builds anew. qt-mingw-current beside it points at the newest build.
# Prints the folder of the installed Qt as its last line.
#
# Only what the program needs is built: Core, Gui, Widgets, PrintSupport and Test, the windows
# and offscreen platforms and the Vista style, with Qt's bundled zlib, PCRE2, libpng, HarfBuzz
# and FreeType and a static zstd; no network, SQL, D-Bus, OpenGL or Vulkan. moc, rcc and uic
# come from Debian's Qt for the build machine (QT_HOST_PATH=/usr).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
toolchain=$here/mingw-toolchain.cmake
qt_deb_version=6.4.2+dfsg-10
zstd_deb_version=1.5.4+dfsg2-5
qt_version=${qt_deb_version%%+*}
jobs=${CIFROGRAI_JOBS:-$(nproc)}

cache=${XDG_CACHE_HOME:-$HOME/.cache}/cifrograi
hash=$(cat "$0" "$toolchain" | { cat; echo "$qt_deb_version $zstd_deb_version"; } | sha256sum | cut -c1-12)
prefix=$cache/qt-$qt_version-mingw-$hash
current=$cache/qt-mingw-current

if [ -f "$prefix/.complete" ]; then
  echo "Qt $qt_version for Windows: cached in $prefix" >&2
  ln -sfn "$(basename "$prefix")" "$current"
  echo "$prefix"
  exit 0
fi

started=$(date +%s)
echo "Qt $qt_version for Windows: building into $prefix (takes a while)" >&2

# The sources, fetched through a private sources list and apt state so that the machine's own
# apt configuration stays untouched.
mirror=$( { grep -rhoE 'https?://[^ ]+/debian/?( |$)' /etc/apt/sources.list /etc/apt/sources.list.d \
             2>/dev/null || true; } | head -n1 | tr -d ' ')
mirror=${mirror:-http://deb.debian.org/debian}
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$cache/src"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${mirror%/} bookworm main" \
  > "$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1)
[ "$(id -u)" -ne 0 ] || apt_opts+=(-o APT::Sandbox::User=root)
(
  cd "$cache/src"
  if [ ! -f "qt6-base_$qt_deb_version.dsc" ] || [ ! -f "libzstd_$zstd_deb_version.dsc" ]; then
    apt-get "${apt_opts[@]}" -qq update
    apt-get "${apt_opts[@]}" -qq source --download-only \
      "qt6-base=$qt_deb_version" "libzstd=$zstd_deb_version" >/dev/null
  fi
)

work=$cache/build-$hash
rm -rf "$work" "$prefix"
mkdir -p "$work"
cd "$work"
dpkg-source --no-check -x "$cache/src/qt6-base_$qt_deb_version.dsc" qtbase >/dev/null
dpkg-source --no-check -x "$cache/src/libzstd_$zstd_deb_version.dsc" zstd >/dev/null
# Debian links its Qt against the shared zstd; this Qt links a static one into Qt Core.
patch -d qtbase -R -p1 -s < qtbase/debian/patches/force_shared_libzstd.patch

# zstd, static, for Windows.
cmake -S zstd/build/cmake -B zstd-build -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCIFROGRAI_MINGW_QT= \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix/zstd" \
  -DZSTD_BUILD_STATIC=ON -DZSTD_BUILD_SHARED=OFF -DZSTD_BUILD_PROGRAMS=OFF \
  -DZSTD_BUILD_TESTS=OFF -DZSTD_MULTITHREAD_SUPPORT=OFF -DZSTD_LEGACY_SUPPORT=OFF >/dev/null
cmake --build zstd-build -j "$jobs" >/dev/null
cmake --install zstd-build >/dev/null

# Qt. FEATURE_opengl=OFF alone would leave dynamic OpenGL on, hence INPUT_opengl=no; Direct2D
# stays on, as the windows platform's DirectWrite font database needs it. Debian's source has no
# wintab (not free), so no tablet events. Debian's patches make androiddeployqt buildable when
# cross-compiling: it is not wanted here.
cmake -S qtbase -B qtbase-build -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCIFROGRAI_MINGW_QT= -DCIFROGRAI_MINGW_ROOTS="$prefix/zstd" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_androiddeployqt=OFF -DFEATURE_qmake=OFF \
  -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_printsupport=ON -DFEATURE_testlib=ON \
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF \
  -DFEATURE_icu=OFF -DFEATURE_jpeg=OFF -DFEATURE_tabletevent=OFF \
  -DFEATURE_zstd=ON -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_png=ON -DFEATURE_system_png=OFF -DFEATURE_harfbuzz=ON -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF \
  -DFEATURE_style_windowsvista=ON -DFEATURE_direct2d=ON \
  > "$work/configure.log" || { cat "$work/configure.log" >&2; exit 1; }
grep -q '^QT_FEATURE_zstd:INTERNAL=ON' qtbase-build/CMakeCache.txt || { echo "Qt for Windows: zstd not found" >&2; exit 1; }
cmake --build qtbase-build -j "$jobs"
cmake --install qtbase-build >/dev/null
rm -rf "$prefix/zstd"/lib/pkgconfig
cp qtbase-build/config.summary "$prefix/config.summary"
cd "$cache" && rm -rf "$work"

echo "qt6-base $qt_deb_version, libzstd $zstd_deb_version, built in $(( $(date +%s) - started )) s" \
  > "$prefix/.complete"
ln -sfn "$(basename "$prefix")" "$current"
echo "Qt $qt_version for Windows: built in $(( $(date +%s) - started )) s" >&2
echo "$prefix"
