#!/bin/sh
# The Windows eleves-convert, under Wine: a program of one piece, hardened, that
# converts the example to the very bytes of the Linux tool and fails as it does.
# Usage: check_tool.sh TOOL.exe EXAMPLES_DIR
set -eu
tool=$1
examples=$2
run() { "$(dirname "$0")/../../cmake/wine-run.sh" "$tool" "$@"; }
fail() { echo "windows tool: $1" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

headers=$(x86_64-w64-mingw32-objdump -p "$tool")
for wanted in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    echo "$headers" | grep -q "^[[:space:]]*$wanted$" || fail "not built with $wanted"
done
libraries=$(echo "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u | tr '\n' ' ')
[ "$libraries" = "advapi32.dll kernel32.dll msvcrt.dll " ] || fail "needs libraries of its own: $libraries"

run "$examples/export-ent.csv" > "$scratch/out.csv" || fail "did not convert the example"
cmp -s "$scratch/out.csv" "$examples/eleves.csv" || fail "the example's student file differs from the Linux tool's"

status=0
run "$scratch/missing.csv" > /dev/null 2> "$scratch/error" || status=$?
[ "$status" -eq 1 ] || fail "a missing export gave exit code $status"
grep -q "Impossible d'ouvrir le fichier" "$scratch/error" || fail "a missing export said: $(cat "$scratch/error")"
echo "windows tool: converts, fails and is built as it should"
