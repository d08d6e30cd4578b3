#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# The Windows window's load and save commands under Wine, on a virtual X server,
# for each export given.
# Usage: bench/windows_window.sh BENCH.exe SAVED EXPORT...
set -euo pipefail
bench=$1
saved=$2
shift 2
here="$(cd "$(dirname "$0")" && pwd)"
windows_name() { printf 'Z:%s' "$(realpath -m "$1")" | tr / '\\'; }
for export_file in "$@"; do
    printf '%s: ' "$(basename "$export_file")"
    ELEVES_WINE=${ELEVES_WINE:-/usr/lib/wine/wine64} ELEVES_WINE_PREFIX="$(realpath -m "$(dirname "$bench")/../wine-prefix-x11")" \
        "$here/../tests/ui/with_xvfb.sh" 1280x1024 "$here/../tests/windows/on_x.sh" \
        "$bench" "$(windows_name "$export_file")" "$(windows_name "$saved")" 2>&1 |
        grep -a '^rows\|failed' || true
done
