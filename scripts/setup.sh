#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages the build and the tests need, if any is missing.
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config
      qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n
      libgl-dev libxkbcommon-dev libxcb1-dev
      fonts-liberation fonts-urw-base35 fonts-dejavu-core
      xvfb xauth xdotool dbus dbus-x11 x11-utils imagemagick
      desktop-file-utils appstream at-spi2-core python3-pyatspi gir1.2-atspi-2.0
      weston xwayland qt6-wayland binutils gzip lintian rpm reuse poppler-utils
      clang libclang-rt-14-dev)
# The Windows build (scripts/windows.sh): the cross compiler, Qt's sources unpacked, the
# installer tools, Wine to test it.
pkgs+=(g++-mingw-w64-x86-64-posix dpkg-dev wine wine64 msitools wixl zip unzip python3)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
