#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# Times the whole conversion of one export, side by side and alternately:
# eleves-convert, the same job as an awk one-liner under mawk and gawk, and
# `wc -l` (reading the file once and finding its line ends: a floor). With
# --pipe, each of them reads the export through a pipe from cat instead.
# Usage: bench/compare_tools.sh EXPORT ELEVES_CONVERT [RUNS] [--pipe]
set -euo pipefail

export_file=$1
tool=$2
runs=${3:-9}
through_pipe=${4:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

readonly awk_program='$4=="Eleve"{printf "%s,%s,%s,%s,%s,%s,\r\n",$2,$3,$6,$5,$10,$11}'

. "$(dirname "$0")/timing.sh"

# feed COMMAND...: COMMAND on the export, named or through a pipe.
feed() {
    if [ "$through_pipe" = --pipe ]; then
        cat "$export_file" | "$@" -
    else
        "$@" "$export_file"
    fi
}
convert() { "$tool" "$1" -o "$out/tool.csv"; }
run_tool() { feed convert; }
run_mawk() { feed mawk -F';' "$awk_program" > "$out/mawk.csv"; }
run_gawk() { LC_ALL=C feed gawk -F';' "$awk_program" > "$out/gawk.csv"; }
run_wc() { feed wc -l > /dev/null; }

cat "$export_file" > /dev/null    # into the page cache, for every contender alike
for name in tool mawk gawk wc; do : > "$out/$name.times"; done
for ((run = 0; run < runs; run++)); do
    for name in tool mawk gawk wc; do
        # Each writes a new file: replacing the last run's would time the file
        # system freeing it (and, on ext4, flushing its successor at close).
        rm -f "$out/$name.csv"
        time_us "run_$name" >> "$out/$name.times"
    done
done

# The tool writes the awk rows, then the two test rows (45 bytes).
head -c -45 "$out/tool.csv" | cmp -s - "$out/mawk.csv" || { echo "eleves-convert and mawk differ" >&2; exit 1; }
cmp -s "$out/mawk.csv" "$out/gawk.csv" || { echo "mawk and gawk differ" >&2; exit 1; }

ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
tool_us=$(median < "$out/tool.times")
mawk_us=$(median < "$out/mawk.times")
gawk_us=$(median < "$out/gawk.times")
wc_us=$(median < "$out/wc.times")
awk_us=$((mawk_us < gawk_us ? mawk_us : gawk_us))
size=$(stat -c %s "$export_file")
if [ "$through_pipe" = --pipe ]; then
    peak_kb=$(cat "$export_file" | /usr/bin/time -f %M "$tool" - -o "$out/tool.csv" 2>&1 >/dev/null | tail -1)
else
    peak_kb=$(/usr/bin/time -f %M "$tool" "$export_file" -o "$out/tool.csv" 2>&1 >/dev/null | tail -1)
fi

echo "export: $export_file, $((size / 1000000)) MB${through_pipe:+, through a pipe}; medians of $runs alternate runs"
printf '  %-16s %8s ms\n' eleves-convert "$(ms "$tool_us")" mawk "$(ms "$mawk_us")" gawk "$(ms "$gawk_us")" 'wc -l' "$(ms "$wc_us")"
awk -v t="$tool_us" -v a="$awk_us" -v w="$wc_us" -v s="$size" \
    'BEGIN { printf "  faster awk / eleves-convert: %.1fx;  eleves-convert / wc -l: %.2fx;  eleves-convert: %.2f GB/s\n", a / t, t / w, s / t / 1000 }'
awk -v k="$peak_kb" -v s="$size" \
    'BEGIN { printf "  eleves-convert peak memory: %.1f MB, %.3fx the export\n", k / 1024, k * 1024 / s }'
