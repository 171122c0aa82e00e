#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Adds the two-line SPDX header (copyright and licence) to every file of the repository that has
# none, in the comment syntax of its kind, and checks the result with `reuse lint`. A file that
# already names an SPDX licence near its top is left alone, so running it again changes nothing;
# nothing already in a file is changed or removed.
#
#   scripts/annotate.sh
#
# Licences: the artwork (assets/*.svg) CC-BY-SA-4.0, the AppStream metainfo CC0-1.0 (the licence
# its metadata_license names), everything else GPL-3.0-or-later. Files that cannot carry a
# comment are covered by .reuse/dep5 instead.
set -euo pipefail
cd "$(dirname "$0")/.."

copyright="The Cifrograi developers"
year=2026

# Tracked and new (not ignored) files without a header, leaving out the licence texts and the
# files .reuse/dep5 covers.
# (The tags are written split in this file, so that reuse does not read them as its own header.)
has_header() { head -n 12 "$1" | grep -qE 'SPDX-License-Identifier[:]'; }
mapfile -t files < <(git ls-files --cached --others --exclude-standard \
    | grep -vE '^(LICENSES/|\.reuse/)' \
    | grep -vxF -e CMakePresets.json -e README.md -e packaging/changelog -e packaging/copyright.in \
    | while read -r f; do [ -f "$f" ] && ! has_header "$f" && echo "$f"; done)

pick() { printf '%s\n' "${files[@]}" | sed '/^$/d' | grep -E "$1" || true; }

annotate() { # LICENSE STYLE FILES...
    local license=$1 style=$2
    shift 2
    [ $# -gt 0 ] || return 0
    reuse annotate --copyright "$copyright" --year "$year" --license "$license" \
        --template cifrograi --no-replace --style "$style" "$@"
}

# reuse writes a separate .license file for SVG; an SVG can carry a comment, so the header goes
# into the file itself, after the XML declaration.
svg_header() { # LICENSE FILES...
    local license=$1 f
    shift
    for f in "$@"; do
        python3 - "$f" "$year $copyright" "$license" <<'PY'
import sys
path, holder, license = sys.argv[1:]
text = open(path, encoding="utf-8").read()
header = "<!--\nSPDX-FileCopyrightText" ": %s\nSPDX-License-Identifier" ": %s\n-->\n" % (holder, license)
if text.startswith("<?xml"):
    end = text.index("?>") + 2
    text = text[:end] + "\n" + header + text[end:].lstrip("\n")
else:
    text = header + text
open(path, "w", encoding="utf-8").write(text)
PY
        echo "header added to $f"
    done
}

mapfile -t svg < <(pick '\.svg$')
mapfile -t metainfo < <(pick '\.metainfo\.xml$')
mapfile -t xml < <(pick '\.(ui|qrc|xml)$' | grep -v '\.metainfo\.xml$' || true)
mapfile -t hash < <(pick '(^|/)(CMakeLists\.txt|[^/]*\.(cmake|sh|py|desktop|toml|cfg|ini|yml|yaml)|\.gitignore|\.ci/run)$')
mapfile -t cxx < <(pick '\.(cpp|cc|c|h|hpp|inc)$')
mapfile -t markdown < <(pick '\.md$')

svg_header CC-BY-SA-4.0 "${svg[@]}"
annotate CC0-1.0 html "${metainfo[@]}"
annotate GPL-3.0-or-later html "${xml[@]}" "${markdown[@]}"
annotate GPL-3.0-or-later python "${hash[@]}"
annotate GPL-3.0-or-later c "${cxx[@]}"

# Anything else (a new kind of file, or data that cannot carry a comment) is named here; give it
# a line in .reuse/dep5 or a rule above.
reuse lint
