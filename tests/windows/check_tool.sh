#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# The Windows eleves-convert, under Wine: a program of one piece, hardened, that
# converts the example to the very bytes of the Linux tool, takes any name, and
# fails and speaks as it does.
# Usage: check_tool.sh TOOL.exe EXAMPLES_DIR
set -eu
tool=$1
examples=$2
run() { "$(dirname "$0")/../../cmake/wine-run.sh" "$tool" "$@"; }
fail() { echo "windows tool: $1" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

headers=$(x86_64-w64-mingw32-objdump -p "$tool")
for wanted in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    echo "$headers" | grep -q "^[[:space:]]*$wanted$" || fail "not built with $wanted"
done
libraries=$(echo "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u | tr '\n' ' ')
[ "$libraries" = "advapi32.dll kernel32.dll msvcrt.dll " ] || fail "needs libraries of its own: $libraries"

run "$examples/export-ent.csv" > "$scratch/out.csv" || fail "did not convert the example"
cmp -s "$scratch/out.csv" "$examples/eleves.csv" || fail "the example's student file differs from the Linux tool's"

# A name outside Windows-1252 goes to the system as it came, and into the
# message, written as UTF-8 to a redirected standard error.
cp "$examples/export-ent.csv" "$scratch/élèves-Ω.csv"
run "$scratch/élèves-Ω.csv" -o "$scratch/sortie-Ω.csv" || fail "did not convert an export named outside Windows-1252"
cmp -s "$scratch/sortie-Ω.csv" "$examples/eleves.csv" || fail "an export named outside Windows-1252 converts otherwise"
status=0
run "$scratch/absent-Ω.csv" > /dev/null 2> "$scratch/error" || status=$?
[ "$status" -eq 1 ] || fail "a missing export gave exit code $status"
[ "$(cat "$scratch/error")" = "eleves-convert: Impossible d'ouvrir le fichier $scratch/absent-Ω.csv" ] ||
    fail "a missing export said: $(cat "$scratch/error")"

# A folder deeper than the old limit of 260 characters, as synchronised folders
# make them: an existing student file there is replaced.
deep="$scratch"
while [ ${#deep} -lt 300 ]; do deep="$deep/$(printf 'd%.0s' $(seq 1 60))"; done
mkdir -p "$deep"
printf 'old' > "$deep/eleves.csv"
run "$examples/export-ent.csv" -o "$deep/eleves.csv" || fail "did not replace a student file in a folder of ${#deep} characters"
cmp -s "$deep/eleves.csv" "$examples/eleves.csv" || fail "the student file in a deep folder differs"
[ "$(ls -A "$deep")" = eleves.csv ] || fail "a deep folder holds more: $(ls -A "$deep")"

# Standard output is binary: the help's lines end with LF alone.
run --help > "$scratch/help" || fail "--help failed"
grep -q "^Utilisation : eleves-convert" "$scratch/help" || fail "--help said: $(head -1 "$scratch/help")"
! grep -q "$(printf '\r')" "$scratch/help" || fail "--help has CR bytes"
echo "windows tool: converts, fails and is built as it should"
