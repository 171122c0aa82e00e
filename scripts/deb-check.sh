#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package and checks that it installs and starts on a fresh Debian 12:
# a minimal bookworm tree made with debootstrap, the package installed there with apt-get,
# the program started on the offscreen platform. Needs root and the network.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-deb --target cifrograi cifrograi_icon_png
(cd build-deb && cpack >/dev/null)
deb=$(ls build-deb/cifrograi_*_amd64.deb)
root=$(mktemp -d /var/tmp/cifrograi-debroot.XXXXXX)
trap 'umount "$root/proc" 2>/dev/null || true; rm -rf "$root"' EXIT
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >/dev/null
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
chroot "$root" /bin/bash -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/$(basename "$deb") >/dev/null"
for f in /usr/bin/cifrograi /usr/share/applications/cifrograi.desktop \
         /usr/share/metainfo/org.cifrograi.Cifrograi.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/cifrograi.svg /usr/share/icons/hicolor/48x48/apps/cifrograi.png \
         /usr/share/doc/cifrograi/copyright /usr/share/doc/cifrograi/changelog.gz; do
  test -e "$root$f" || { echo "missing: $f"; exit 1; }
done
# Still running after five seconds means it started and is waiting for the user.
set +e
chroot "$root" /bin/bash -c "QT_QPA_PLATFORM=offscreen timeout 5 /usr/bin/cifrograi"
rc=$?
set -e
[ "$rc" -eq 124 ] || { echo "the program ended with $rc"; exit 1; }
echo "the package installs and starts on a fresh Debian 12"
