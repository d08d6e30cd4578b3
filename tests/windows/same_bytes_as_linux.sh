#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# The Windows eleves-convert under Wine against the Linux one, on exports made
# to stress the line rules: read from a pipe or a redirection, written to a
# pipe, the same bytes out.
# Usage: same_bytes_as_linux.sh WINDOWS_TOOL.exe LINUX_TOOL
set -eu
windows_tool=$1
linux_tool=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
pupil='A;B;C;Eleve;E;F;G;H;I;J;K;L;'
long=$(printf '%4084s' '' | tr ' ' 'j')
printf '%s\r%s\r' "$pupil" "$pupil" > "$scratch/cr-only.csv"
printf '%s\n%s\n' "$pupil" "$pupil" > "$scratch/lf-only.csv"
printf '%s\r\n%s\n\r%s' "$pupil" "$pupil" "$pupil" > "$scratch/mixed.csv"
printf 'A;B;C;Eleve;E\000F;G;H;I;J;K;L;\r\n%s\r\n' "$pupil" > "$scratch/nul.csv"
printf 'A;B;C;Eleve;E;F;G;H;I;J;%sKK;L;\r\n%s\r\n' "$long" "$pupil" > "$scratch/4096-byte-line.csv"
printf 'A;B;C;Eleve;E;F;G;H;I;J;%sKKK;L;\r\n%s\r\n' "$long" "$pupil" > "$scratch/4097-byte-line.csv"
printf '' > "$scratch/empty.csv"
for export in "$scratch"/*.csv; do
    "$linux_tool" - < "$export" > "$scratch/linux.out"
    # Standard input through a pipe, and redirected from the file.
    cat "$export" | "$(dirname "$0")/../../cmake/wine-run.sh" "$windows_tool" - | cat > "$scratch/piped.out"
    "$(dirname "$0")/../../cmake/wine-run.sh" "$windows_tool" - < "$export" | cat > "$scratch/redirected.out"
    for way in piped redirected; do
        cmp -s "$scratch/linux.out" "$scratch/$way.out" || {
            echo "$(basename "$export"), $way: the Windows tool's bytes differ from the Linux tool's" >&2
            exit 1
        }
    done
done
echo "the Windows tool writes the Linux tool's bytes for every export tried"
