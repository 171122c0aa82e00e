#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the packages of a build tree with CPack and checks them.
#
#   checkpackages.sh deb BUILD_DIR   the .deb: lintian finds no error and no warning; the
#                                    copyright file is machine-readable and the changelog and the
#                                    manual page compressed
#   checkpackages.sh rpm BUILD_DIR   the RPM: its name, licence tag, the same files as the .deb,
#                                    and requirements found in the program only (shared
#                                    libraries), no distribution's package names
set -euo pipefail
mode=${1:?usage: checkpackages.sh deb|rpm BUILD_DIR}
build=$(cd "${2:?usage: checkpackages.sh deb|rpm BUILD_DIR}" && pwd)
out="$build/package-check-$mode"
rm -rf "$out"
mkdir -p "$out"

fail() {
    echo "checkpackages: FAILED: $*" >&2
    exit 1
}

generators=DEB
[ "$mode" = rpm ] && generators="DEB;RPM"
(cd "$build" && cpack -G "$generators" -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; fail "cpack"; }
deb=$(ls "$out"/cifrograi_*_*.deb)
echo "built $(basename "$deb")"

# Regular files of the .deb, as absolute paths.
deb_files() { dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { sub(/^\./, "", $6); print $6 }' | sort; }

case "$mode" in
deb)
    files=$(deb_files)
    for f in /usr/share/doc/cifrograi/copyright /usr/share/doc/cifrograi/changelog.gz \
             /usr/share/man/man1/cifrograi.1.gz; do
        grep -qxF "$f" <<<"$files" || fail "the package has no $f"
    done
    copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/cifrograi/copyright)
    [ "${copyright%%$'\n'*}" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] \
        || fail "the copyright file is not in the machine-readable format"
    lintian --fail-on error,warning --display-info "$deb" \
        || fail "lintian reported an error or a warning on $(basename "$deb")"
    echo "lintian: no error, no warning"
    ;;
rpm)
    rpm=$out/cifrograi-3.0-1.$(uname -m).rpm
    [ -f "$rpm" ] || fail "no $(basename "$rpm"); CPack made: $(ls "$out")"
    echo "built $(basename "$rpm")"
    license=$(rpm -qp --qf '%{LICENSE}' "$rpm")
    [ "$license" = GPL-3.0-or-later ] || fail "the licence tag is «$license»"

    rpm_files=$(rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" | awk '$1 ~ /^-/ { print $2 }' | sort)
    if [ "$rpm_files" != "$(deb_files)" ]; then
        diff <(deb_files) <(echo "$rpm_files") >&2 || true
        fail "the RPM and the .deb carry different files (< .deb, > RPM)"
    fi
    echo "files: $(wc -l <<<"$rpm_files"), the same as the .deb's"

    requires=$(rpm -qpR "$rpm")
    for lib in 'libQt6Widgets.so.6()(64bit)' 'libQt6Svg.so.6()(64bit)' 'libQt6Gui.so.6()(64bit)'; do
        grep -qxF "$lib" <<<"$requires" || fail "no automatic requirement $lib"
    done
    # Sonames, the dynamic linker and rpm's own features; anything else is a package name.
    others=$(grep -vE '^(lib[^ ]*\.so[.0-9]*(\(.*\))*|rtld\(GNU_HASH\)|rpmlib\(.*\) <= .*)$' <<<"$requires" || true)
    [ -z "$others" ] || fail "requirements that are not shared libraries: $others"
    echo "requires: $(wc -l <<<"$requires") entries, all shared libraries"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
