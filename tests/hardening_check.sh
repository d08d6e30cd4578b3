#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# Checks that programs are built hardened: position-independent, with read-only
# relocations bound at start and stack protection. (_FORTIFY_SOURCE is on too,
# but shows only in programs that make calls it can check, which ours no
# longer do.)
# Usage: hardening_check.sh PROGRAM...
set -euo pipefail
status=0
for program in "$@"; do
    fail() { echo "$program: $1" >&2; status=1; }
    readelf -h "$program" | grep -q 'Type:[[:space:]]*DYN' || fail "not position-independent"
    readelf -l "$program" | grep -q GNU_RELRO || fail "no read-only relocations"
    readelf -d "$program" | grep -qE 'BIND_NOW|FLAGS.*NOW' || fail "relocations not bound at start"
    # Read whole first: grep -q would stop readelf half-way, which pipefail reports.
    symbols=$(readelf --dyn-syms -W "$program")
    grep -q __stack_chk_fail <<< "$symbols" || fail "no stack protection"
done
[ "$status" -eq 0 ] && echo "hardened: $*"
exit "$status"
