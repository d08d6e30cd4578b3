#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# Every benchmark, on exports made by bench/make_export.py: the library's
# load + convert + save, the whole process against awk and wc, and the window.
# Usage: bench/run.sh BUILD_DIR
set -euo pipefail

build=$1
generator="$(cd "$(dirname "$0")" && pwd)/make_export.py"
data="$build/bench-data"
mkdir -p "$data"

make_export() {  # make_export NAME ARGS...
    local name=$1
    shift
    if [ ! -s "$data/$name" ]; then
        python3 "$generator" "$@" > "$data/$name.part"
        mv "$data/$name.part" "$data/$name"
    fi
    echo "$data/$name"
}

e10k=$(make_export export-10k.csv --lines 10000)
e100k=$(make_export export-100k.csv --lines 100000)
e1m=$(make_export export-1m.csv --lines 1000000)
mixed=$(make_export export-1m-mixed.csv --lines 1000000 --mixed-eol)
# Names without accents: rows of ASCII alone, which the window shows as Windows-1252.
ascii=$(make_export export-1m-ascii.csv --lines 1000000 --ascii-names)
# Past half the tool's capacity (1 GiB): its held size is counted before the threads convert.
e10m=$(make_export export-10m.csv --lines 10000000)
# Line breaks only: as many as the window holds (each held as CR LF), and one more.
make_breaks() {  # make_breaks NAME COUNT
    if [ ! -s "$data/$1" ]; then
        head -c "$2" /dev/zero | tr '\0' '\n' > "$data/$1.part"
        mv "$data/$1.part" "$data/$1"
    fi
    echo "$data/$1"
}
breaks=$(make_breaks export-breaks-512m.csv 536870912)
too_large=$(make_breaks export-breaks-too-large.csv 536870913)

echo "== library: load + convert + save"
"$build/bin/conversion_bench" "$e10k" "$e100k" "$e1m" "$mixed" --benchmark_min_time=0.5

echo
echo "== whole process, on all $(nproc) cores"
"$(dirname "$0")/compare_tools.sh" "$e1m" "$build/bin/eleves-convert"

echo
echo "== whole process, the export through a pipe (cat X | ...), on all $(nproc) cores: read on one thread, converted on the others"
"$(dirname "$0")/compare_tools.sh" "$e1m" "$build/bin/eleves-convert" 9 --pipe

echo
echo "== whole process, 10M lines (past half the capacity), on all $(nproc) cores"
"$(dirname "$0")/compare_tools.sh" "$e10m" "$build/bin/eleves-convert" 3

# The team's own generator of exports, where the checkout has it beside it:
# random lines, unlike make_export.py's regular ones, which the processor's
# branch prediction learns.
shared_generator="$(dirname "$0")/../../shared/bench/gen_export.py"
core_exports=("$e1m")
if [ -f "$shared_generator" ]; then
    random_1m="$data/export-1m-random.csv"
    if [ ! -s "$random_1m" ]; then
        python3 "$shared_generator" --lines 1000000 > "$random_1m.part"
        mv "$random_1m.part" "$random_1m"
    fi
    core_exports+=("$random_1m")
fi

echo
echo "== what --report costs, on all $(nproc) cores and on 1 (taskset)"
for export_file in "${core_exports[@]}"; do
    echo "-- $(basename "$export_file"), all cores: $("$(dirname "$0")/report_cost.sh" "$export_file" "$build/bin/eleves-convert")"
    echo "-- $(basename "$export_file"), 1 core: $(taskset -c 0 "$(dirname "$0")/report_cost.sh" "$export_file" "$build/bin/eleves-convert")"
done

echo
echo "== whole process on 1 core and on 2 (taskset), and on all $(nproc) of this machine's: the threads follow the processors allowed"
for export_file in "${core_exports[@]}"; do
    for cores in 0 0,1 "0-$(($(nproc) - 1))"; do
        echo "-- cores $cores"
        taskset -c "$cores" "$(dirname "$0")/compare_tools.sh" "$export_file" "$build/bin/eleves-convert" 5
    done
done

echo
echo "== window (offscreen): from confirming the dialog to the rows in the text area"
for export_file in "$e10k" "$e100k" "$e1m" "$ascii" "$breaks" "$too_large"; do
    printf '%s: ' "$(basename "$export_file")"
    # A failure is said, and the run goes on.
    "$build/bin/window_bench" "$export_file" "$data/saved.csv" 2>&1 | grep -a '^rows\|failed' || true
done

windows_bin="$(dirname "$0")/../build-windows/bin"
if [ -f "$windows_bin/windows_window_bench.exe" ]; then
    echo
    echo "== the Windows window under Wine: from confirming the dialog to the rows in the text area"
    "$(dirname "$0")/windows_window.sh" "$windows_bin/windows_window_bench.exe" "$data/saved-windows.csv" \
        "$e10k" "$e100k" "$e1m" "$too_large"
    echo
    echo "== the Windows tool under Wine, beside the Linux one"
    "$(dirname "$0")/windows_tool.sh" "$e1m" "$build/bin/eleves-convert" "$windows_bin/eleves-convert.exe"
fi
