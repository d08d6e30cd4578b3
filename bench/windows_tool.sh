#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# Times the Windows eleves-convert under Wine beside the Linux one on one export,
# alternately, and Wine's own start (--version), which the first includes.
# Usage: bench/windows_tool.sh EXPORT LINUX_TOOL WINDOWS_TOOL.exe [RUNS]
set -euo pipefail

export_file=$1
linux_tool=$2
windows_tool=$3
runs=${4:-5}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export ELEVES_WINE=${ELEVES_WINE:-/usr/lib/wine/wine64}
export ELEVES_WINE_PREFIX=${ELEVES_WINE_PREFIX:-$(cd "$(dirname "$windows_tool")/.." && pwd)/wine-prefix}
wine_run="$(dirname "$0")/../cmake/wine-run.sh"

time_ms() {
    local start
    start=$(date +%s%N)
    "$@" > /dev/null
    echo $((($(date +%s%N) - start) / 1000000))
}
. "$(dirname "$0")/timing.sh"

"$wine_run" "$windows_tool" --version > /dev/null    # the prefix made, once
for ((run = 0; run < runs; run++)); do
    time_ms "$linux_tool" "$export_file" -o "$out/linux.csv" >> "$out/linux.times"
    time_ms "$wine_run" "$windows_tool" "$export_file" -o "$out/windows.csv" >> "$out/windows.times"
    time_ms "$wine_run" "$windows_tool" --version >> "$out/start.times"
done
cmp -s "$out/linux.csv" "$out/windows.csv" || { echo "the two tools' student files differ" >&2; exit 1; }
echo "Linux eleves-convert: $(median < "$out/linux.times") ms"
echo "Windows eleves-convert under Wine: $(median < "$out/windows.times") ms (Wine's own start: $(median < "$out/start.times") ms)"
