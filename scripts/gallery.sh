#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders every window in its interesting states at device pixel ratios 1, 1.5 and 2 into a folder.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-gallery-out}
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target cifrograi_gallery
QT_QPA_PLATFORM=offscreen ./build/gallery/cifrograi_gallery "$out"
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1.5 ./build/gallery/cifrograi_gallery "$out"
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 ./build/gallery/cifrograi_gallery "$out"
