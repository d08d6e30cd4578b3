#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# eleves.exe on a Wine virtual desktop, under the X display of the moment,
# driven from outside as a user would: loads the example export, saves the
# student file, closes. The saved file must be the example's student file; a
# picture of the desktop with the rows shown is left in OUTPUT_DIR.
# Usage: end_to_end.sh DRIVER.exe PROGRAM.exe EXAMPLES_DIR OUTPUT_DIR
set -eu
driver=$1
program=$2
examples=$3
out=$4
fail() { echo "end to end: $1" >&2; exit 1; }
# As Windows names a file of this system, which its file dialogs take.
windows_name() { printf 'Z:%s' "$1" | tr / '\\'; }

mkdir -p "$out"
rm -f "$out/report" "$out/eleves.csv" "$out/windows-window.bmp" "$out/windows-window.png"
cp "$examples/export-ent.csv" "$out/export-ent.csv"
ELEVES_WINE_ON_X=1 "$(dirname "$0")/../../cmake/wine-run.sh" explorer /desktop=eleves,1280x800 \
    "$(windows_name "$driver")" "$(windows_name "$program")" "$(windows_name "$out/export-ent.csv")" \
    "$(windows_name "$out/eleves.csv")" "$(windows_name "$out/windows-window.bmp")" "$(windows_name "$out/report")"
[ -f "$out/report" ] || fail "the driver never reported"
[ "$(cat "$out/report")" = ok ] || fail "$(cat "$out/report")"
cmp -s "$out/eleves.csv" "$examples/eleves.csv" || fail "the saved student file is not the example's"
python3 "$(dirname "$0")/bmp_to_png.py" "$out/windows-window.bmp" "$out/windows-window.png"
echo "picture of the window: $out/windows-window.png"
