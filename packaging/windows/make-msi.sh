#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs the program's folder (deploy.sh) into a Windows installer with wixl (msitools):
# for every user into "Program Files\Цифрограй", two Start-menu shortcuts, a major upgrade.
#
#   make-msi.sh APP_DIR ICON.ico VERSION OUT.msi
#
# wixl writes its tables with code page 0, which cannot hold Russian text, so the installer is
# made with ASCII stand-ins; then msibuild sets code page 1251 and writes the Russian names.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
app=$(cd "${1:?usage: make-msi.sh APP_DIR ICON VERSION OUT}" && pwd)
icon=$(realpath "${2:?}")
version=${3:?}
out=$(realpath -m "${4:?}")

product="Цифрограй"
manufacturer="Разработчики Цифрограя"
board="Цифрограй — для интерактивной доски"
comment="Карточки с заданиями, тесты и тренажер устного счета для 3 класса"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# wixl wants paths relative to where it runs: work in a folder with the program's folder as
# app/ and the icon beside it.
ln -s "$app" "$work/app"
cp "$icon" "$work/cifrograi.ico"
cd "$work"
# The program's files, one component each. (wixl-heat fails on a listing of "./" paths.)
find app/ -type f | LC_ALL=C sort |
  wixl-heat --prefix app/ --directory-ref INSTALLDIR --component-group ProgramFiles \
            --var var.AppDir --win64 > files.wxs
wixl --arch x64 -D Version="$version" -D AppDir=app -D Win64=yes -D Icon=cifrograi.ico \
     -o out.msi "$here/cifrograi.wxs" files.wxs

printf '\r\n\r\n1251\t_ForceCodepage\r\n' > _ForceCodepage.idt
msibuild out.msi -i _ForceCodepage.idt
sql() { msibuild out.msi -q "$1"; }
sql "UPDATE \`Property\` SET \`Value\`='$product' WHERE \`Property\`='ProductName'"
sql "UPDATE \`Property\` SET \`Value\`='$manufacturer' WHERE \`Property\`='Manufacturer'"
sql "UPDATE \`Property\` SET \`Value\`='$comment' WHERE \`Property\`='ARPCOMMENTS'"
sql "UPDATE \`Feature\` SET \`Title\`='$product' WHERE \`Feature\`='Program'"
# Names of files and folders are "short|long"; the short one is what 8.3 name lookups see.
sql "UPDATE \`Directory\` SET \`DefaultDir\`='CIFROGRA|$product' WHERE \`Directory\`='INSTALLDIR'"
sql "UPDATE \`Shortcut\` SET \`Name\`='CIFROGRA|$product', \`Description\`='$comment' WHERE \`Shortcut\`='ProgramShortcut'"
sql "UPDATE \`Shortcut\` SET \`Name\`='CIFRBOAR|$board', \`Description\`='$comment' WHERE \`Shortcut\`='BoardShortcut'"

mv out.msi "$out"
