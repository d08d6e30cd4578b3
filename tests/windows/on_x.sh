#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# Runs a window test program under Wine on the X display of the moment, with
# Wine framing and placing its windows itself (no window manager moves them or
# makes Wine wait for it), optionally at another pixel density than 96 an inch,
# and telling the program the bounds its window must open at there.
# Usage: on_x.sh [--dpi DPI] [--bounds LEFT,TOP,WIDTH,HEIGHT] PROGRAM.exe [ARGUMENT...]
set -eu
run="$(dirname "$0")/../../cmake/wine-run.sh"
export ELEVES_WINE_ON_X=1
"$run" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f > /dev/null
if [ "$1" = --dpi ]; then
    "$run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f > /dev/null
    export ELEVES_EXPECTED_DPI="$2"
    shift 2
fi
if [ "$1" = --bounds ]; then
    export ELEVES_EXPECTED_BOUNDS="$2"
    shift 2
fi
exec "$run" "$@"
