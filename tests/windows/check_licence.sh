#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# The licence and the notices of a Windows form of eleves (an installed or an
# unpacked folder): the GPL's text, and what the programs hold of the
# compiler's libraries with their licences, as Windows texts (CR LF).
# Usage: check_licence.sh FOLDER
set -eu
folder=$1
fail() { echo "licence: $1" >&2; exit 1; }
windows_text() {
    [ -s "$1" ] || fail "no $(basename "$1")"
    ! tr -d '\r' < "$1" | cmp -s - "$1" || fail "$(basename "$1") has no CR LF"
    [ "$(grep -c "$(printf '\r')\$" "$1")" -eq "$(wc -l < "$1")" ] || fail "a line of $(basename "$1") ends without CR"
}
windows_text "$folder/COPYING.txt"
grep -q "GNU GENERAL PUBLIC LICENSE" "$folder/COPYING.txt" && grep -q "Version 3, 29 June 2007" "$folder/COPYING.txt" ||
    fail "COPYING.txt is not the GPL version 3"
windows_text "$folder/LICENCES-TIERS.txt"
for part in "License: ZPL-2.1" "mingw-w64-libraries/winpthreads" "GCC RUNTIME LIBRARY EXCEPTION" "Version 3.1"; do
    grep -q "$part" "$folder/LICENCES-TIERS.txt" || fail "LICENCES-TIERS.txt does not give $part"
done
