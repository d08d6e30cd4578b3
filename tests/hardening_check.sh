#!/usr/bin/env bash
# Checks that programs are built hardened: position-independent, with read-only
# relocations bound at start and stack protection; those after --fortified also
# call checked buffer functions (_FORTIFY_SOURCE), which only programs with
# calls that can be checked have.
# Usage: hardening_check.sh PROGRAM... [--fortified PROGRAM...]
set -euo pipefail
status=0
fortified=0
for program in "$@"; do
    if [ "$program" = --fortified ]; then
        fortified=1
        continue
    fi
    fail() { echo "$program: $1" >&2; status=1; }
    readelf -h "$program" | grep -q 'Type:[[:space:]]*DYN' || fail "not position-independent"
    readelf -l "$program" | grep -q GNU_RELRO || fail "no read-only relocations"
    readelf -d "$program" | grep -qE 'BIND_NOW|FLAGS.*NOW' || fail "relocations not bound at start"
    symbols=$(readelf --dyn-syms -W "$program")
    grep -q __stack_chk_fail <<< "$symbols" || fail "no stack protection"
    if [ "$fortified" -eq 1 ]; then
        grep -qE '__[a-z_]+_chk@' <<< "$symbols" || fail "no checked buffer functions"
    fi
done
[ "$status" -eq 0 ] && echo "hardened: $*"
exit "$status"
