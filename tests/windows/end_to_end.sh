#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# eleves.exe on a Wine virtual desktop, under the X display of the moment,
# driven from outside as a user would: loads the example export, saves the
# student file, closes. The saved file must be the example's student file;
# pictures of each step (the user guide's) are left in OUTPUT_DIR/images, as
# PNG, out of the folder that the dialogs show.
# Usage: end_to_end.sh DRIVER.exe PROGRAM.exe EXAMPLES_DIR OUTPUT_DIR
set -eu
driver=$1
program=$2
examples=$3
out=$4
fail() { echo "end to end: $1" >&2; exit 1; }
# As Windows names a file of this system, which its file dialogs take.
windows_name() { printf 'Z:%s' "$1" | tr / '\\'; }

rm -rf "$out/images"
mkdir -p "$out/images"
rm -f "$out/report" "$out/eleves.csv"
cp "$examples/export-ent.csv" "$out/export-ent.csv"
ELEVES_WINE_ON_X=1 "$(dirname "$0")/../../cmake/wine-run.sh" explorer /desktop=eleves,1280x800 \
    "$(windows_name "$driver")" "$(windows_name "$program")" "$(windows_name "$out/export-ent.csv")" \
    "$(windows_name "$out/eleves.csv")" "$(windows_name "$out/images")" "$(windows_name "$out/report")"
[ -f "$out/report" ] || fail "the driver never reported"
[ "$(cat "$out/report")" = ok ] || fail "$(cat "$out/report")"
cmp -s "$out/eleves.csv" "$examples/eleves.csv" || fail "the saved student file is not the example's"
for picture in "$out"/images/windows-*.bmp; do
    python3 "$(dirname "$0")/bmp_to_png.py" "$picture" "${picture%.bmp}.png"
    echo "picture: ${picture%.bmp}.png"
done
