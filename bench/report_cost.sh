#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# What --report costs: eleves-convert on one export without it and with it,
# alternately, the medians side by side; the student files must be the same.
# Usage: bench/report_cost.sh EXPORT ELEVES_CONVERT [RUNS]
set -euo pipefail

export_file=$1
tool=$2
runs=${3:-11}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

. "$(dirname "$0")/timing.sh"
run_plain() { "$tool" "$export_file" -o "$out/plain.csv"; }
run_report() { "$tool" "$export_file" -o "$out/report.csv" --report 2> "$out/report.txt"; }

cat "$export_file" > /dev/null    # into the page cache, for both alike
: > "$out/plain.times"
: > "$out/report.times"
for ((run = 0; run < runs; run++)); do
    rm -f "$out/plain.csv" "$out/report.csv"
    time_us run_plain >> "$out/plain.times"
    time_us run_report >> "$out/report.times"
done
cmp -s "$out/plain.csv" "$out/report.csv" || { echo "the student files differ with --report" >&2; exit 1; }

plain_us=$(median < "$out/plain.times")
report_us=$(median < "$out/report.times")
awk -v p="$plain_us" -v r="$report_us" -v lines="$(wc -l < "$out/report.txt")" \
    'BEGIN { printf "without %.1f ms, with --report %.1f ms: %.2fx (a report of %d lines)\n", p / 1000, r / 1000, r / p, lines }'
