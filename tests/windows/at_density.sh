#!/bin/sh
# Runs a window test program under Wine at another pixel density than 96 per
# inch, in a prefix of its own where the system is set to it.
# Usage: at_density.sh DPI PROGRAM.exe [ARGUMENT...]
set -eu
dpi=$1
shift
run="$(dirname "$0")/../../cmake/wine-run.sh"
"$run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f > /dev/null
ELEVES_EXPECTED_DPI=$dpi exec "$run" "$@"
