#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# Builds the packages a second time, from a copy of the source in a scratch
# folder, under another umask and time zone, and requires the same bits as the
# first build's; on a difference, shows diffoscope's first lines of it.
# SOURCE_DATE_EPOCH is the first build's, as a rebuild takes it (./do sets it).
# Usage: check_reproducible.sh PACKAGE.deb INSTALLER.msi ARCHIVE.zip
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
: "${SOURCE_DATE_EPOCH:?the time of the source, as ./do sets it}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The source as it stands, in a folder of another name, without the builds.
mkdir "$scratch/other-folder"
tar -C "$source" --exclude=./.git --exclude='./build*' --exclude=./dist -cf - . | tar -C "$scratch/other-folder" -xf -
(umask 077 && cd "$scratch/other-folder" && TZ=Pacific/Kiritimati ./do package > "$scratch/build.log" 2>&1) || {
    tail -n 30 "$scratch/build.log" >&2
    echo "reproducible: the second build failed" >&2
    exit 1
}

status=0
for first in "$@"; do
    second="$scratch/other-folder/dist/$(basename "$first")"
    if cmp -s "$first" "$second"; then
        echo "reproducible: $(basename "$first") is the same, bit for bit"
    else
        echo "reproducible: $(basename "$first") differs from its rebuild:" >&2
        diffoscope --no-progress --text - "$first" "$second" 2> /dev/null | head -n 40 >&2 || true
        status=1
    fi
done
(cd "$scratch/other-folder/dist" && sha256sum --quiet --check SHA256SUMS) || {
    echo "reproducible: SHA256SUMS does not match the rebuild's packages" >&2
    status=1
}
exit "$status"
