#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# The Windows eleves-convert, under Wine, killed at random moments of a run
# that replaces an existing student file: the file is the old one or the new
# one, whole, and the folder holds nothing else (the rows' own file goes with
# the program, however it ends); the next run replaces it.
# Usage: check_interrupted.sh TOOL.exe
set -eu
tool=$1
runner="$(dirname "$0")/../../cmake/wine-run.sh"
run() { "$runner" "$tool" "$@"; }
fail() { echo "interrupted: $1" >&2; exit 1; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
awk 'BEGIN { for (i = 0; i < 2000000; i++) printf "%d;101;6A;Eleve;Zo;Levy;01/02/2012;z@x;0751;zoe.levy;AB12CD34;2024;\r\n", i }' \
    > "$folder/big.csv"
# The first processor this script may run on.
processor=$(taskset -cp $$ | sed 's/.*: *//; s/[^0-9].*//')
# The prefix made, and the student file as a whole run makes it.
run "Z:$folder/big.csv" -o "Z:$folder/whole.csv"
for attempt in $(seq 1 20); do
    printf 'kept' > "$folder/out.csv"
    # The program's own process (the runner execs Wine, which becomes it).
    # On one processor, for a run long enough to be stopped anywhere.
    taskset -c "$processor" "$runner" "$tool" "Z:$folder/big.csv" -o "Z:$folder/out.csv" 2> /dev/null &
    program=$!
    # A whole run, Wine's start included, takes about half a second: anywhere in that.
    sleep "0.$(awk -v seed="$attempt" 'BEGIN { srand(seed); printf "%02d", 2 + int(rand() * 50) }')"
    kill -9 "$program" 2> /dev/null || true
    wait "$program" 2> /dev/null || true
    if [ "$(cat "$folder/out.csv")" != kept ] && ! cmp -s "$folder/out.csv" "$folder/whole.csv"; then
        fail "attempt $attempt left the student file torn"
    fi
    # Wine lets the killed program's files go in its own time.
    others() { ls -A "$folder" | grep -v -x -e big.csv -e whole.csv -e out.csv || true; }
    tries=0
    until [ -z "$(others)" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 200 ] || fail "attempt $attempt left: $(others)"
        sleep 0.05
    done
done
run "Z:$folder/big.csv" -o "Z:$folder/out.csv"
cmp -s "$folder/out.csv" "$folder/whole.csv" || fail "the next run did not replace the student file"
echo "interrupted: the student file stays whole and nothing is left behind"
