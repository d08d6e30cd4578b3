#!/bin/sh
# Runs a Windows program under Wine, in a Wine prefix of the build's own and
# without a display, as the tests of the Windows programs run.
# Usage: wine-run.sh PROGRAM.exe [ARGUMENT...]
: "${ELEVES_WINE_PREFIX:?set by the build}"
# A UTF-8 locale, so that Wine hands non-ASCII arguments and names over intact.
WINEPREFIX=$ELEVES_WINE_PREFIX WINEDEBUG=-all DISPLAY= WAYLAND_DISPLAY= LC_ALL=C.UTF-8 exec "${ELEVES_WINE:-wine64}" "$@"
