#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# The Windows eleves-convert, under Wine, saving to a drive with no space left:
# it names the file it cannot create, and the file that it made for the save is
# gone; an existing file there keeps its content. Then to a drive with room for
# part of the rows: the write failure, the old file whole, no new one. The
# drive is a small file system of the test's own, mounted where no other
# program sees it.
# Usage: check_full_drive.sh TOOL.exe EXAMPLES_DIR
# Exits with 77 (skipped) where no such mount can be made.
set -eu
if [ -z "${ELEVES_OWN_MOUNTS:-}" ]; then
    own=-rm
    [ "$(id -u)" -ne 0 ] || own=-m
    unshare "$own" true 2> /dev/null || { echo "no mounts of a test's own here"; exit 77; }
    ELEVES_OWN_MOUNTS=1 exec unshare "$own" "$0" "$@"
fi
tool=$1
examples=$2
run() { "$(dirname "$0")/../../cmake/wine-run.sh" "$tool" "$@"; }
fail() { echo "full drive: $1" >&2; exit 1; }
drive=$(mktemp -d)
scratch=$(mktemp -d)
trap 'umount "$drive" 2> /dev/null; rm -rf "$drive" "$scratch"' EXIT
mount -t tmpfs -o size=64k tmpfs "$drive" || { echo "no small file system here"; exit 77; }
printf 'kept' > "$drive/kept.csv"
dd if=/dev/zero of="$drive/filler" bs=4096 2> /dev/null || true

status=0
run "$examples/export-ent.csv" -o "Z:$drive/small.csv" 2> "$scratch/error" || status=$?
[ "$status" -eq 1 ] || fail "a new file on a full drive gave exit code $status"
[ "$(cat "$scratch/error")" = "eleves-convert: Impossible de créer le fichier Z:$drive/small.csv" ] ||
    fail "a new file on a full drive said: $(cat "$scratch/error")"
[ ! -e "$drive/small.csv" ] || fail "the file made for the failed save is left behind"

status=0
run "$examples/export-ent.csv" -o "Z:$drive/kept.csv" 2> "$scratch/error" || status=$?
[ "$status" -eq 1 ] || fail "an existing file on a full drive gave exit code $status"
[ "$(cat "$drive/kept.csv")" = kept ] || fail "an existing file on a full drive lost its content"
[ "$(cat "$scratch/error")" = "eleves-convert: Erreur d'écriture dans le flux" ] ||
    fail "an existing file on a full drive said: $(cat "$scratch/error")"
[ "$(ls -A "$drive" | tr '\n' ' ')" = "filler kept.csv " ] || fail "files are left behind: $(ls -A "$drive")"

# A drive with room for part of the rows: the save fails part-way, and the
# file it was to replace is as it was, or none is made.
umount "$drive"
mount -t tmpfs -o size=1m tmpfs "$drive" || { echo "no small file system here"; exit 77; }
printf 'kept' > "$drive/kept.csv"
export_file="$scratch/large.csv"
line=$(grep -a -m 1 ';Eleve;' "$examples/export-ent.csv" | tr -d '\r')
awk -v line="$line" 'BEGIN { for (i = 0; i < 40000; i++) print line }' > "$export_file"
for target in kept.csv new.csv; do
    status=0
    run "Z:$export_file" -o "Z:$drive/$target" 2> "$scratch/error" || status=$?
    [ "$status" -eq 1 ] || fail "a save larger than the room left gave exit code $status"
    [ "$(cat "$scratch/error")" = "eleves-convert: Erreur d'écriture dans le flux" ] ||
        fail "a save larger than the room left said: $(cat "$scratch/error")"
done
[ "$(cat "$drive/kept.csv")" = kept ] || fail "an existing file lost its content to a save larger than the room left"
[ "$(ls -A "$drive" | tr '\n' ' ')" = "kept.csv " ] || fail "files are left behind: $(ls -A "$drive")"
echo "full drive: the failure is said, the old file kept and nothing is left behind"
