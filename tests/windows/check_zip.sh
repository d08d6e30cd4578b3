#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# The portable zip: exactly its files in a folder of their own, and its programs
# at work from the unpacked folder, the window on a Wine virtual desktop under
# the X display of the moment.
# Usage: check_zip.sh ARCHIVE.zip VERSION DRIVER.exe EXAMPLES_DIR OUTPUT_DIR
set -eu
zip=$1
version=$2
driver=$3
examples=$4
out=$5
fail() { echo "zip: $1" >&2; exit 1; }
folder=eleves-$version

listed=$(cmake -E tar tf "$zip" | sed 's|/$||' | sort | tr '\n' ' ')
expected=$(printf '%s\n' "$folder" "$folder/COPYING.txt" "$folder/LICENCES-TIERS.txt" "$folder/LISEZMOI.txt" \
    "$folder/eleves-convert.exe" "$folder/guide.html" "$folder/eleves.exe" \
    "$folder/exemples" "$folder/exemples/eleves.csv" "$folder/exemples/export-ent.csv" | sort | tr '\n' ' ')
[ "$listed" = "$expected" ] || fail "holds $listed"

rm -rf "$out"
mkdir -p "$out/unpacked"
(cd "$out/unpacked" && cmake -E tar xf "$zip") || fail "does not unpack"
unpacked="$out/unpacked/$folder"
"$(dirname "$0")/check_readme.sh" portable "$unpacked/LISEZMOI.txt" "$version"
"$(dirname "$0")/check_licence.sh" "$unpacked" || fail "the licence or the notices"
"$(dirname "$0")/../../cmake/wine-run.sh" "$unpacked/eleves-convert.exe" "$unpacked/exemples/export-ent.csv" \
    > "$out/tool.csv" || fail "the unpacked tool did not run"
cmp -s "$out/tool.csv" "$examples/eleves.csv" || fail "the unpacked tool converts the example otherwise"
"$(dirname "$0")/end_to_end.sh" "$driver" "$unpacked/eleves.exe" "$examples" "$out/window" > /dev/null ||
    fail "the unpacked window did not convert the example"
echo "zip: $(stat -c %s "$zip") bytes, its programs run unpacked"
