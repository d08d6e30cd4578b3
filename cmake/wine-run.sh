#!/bin/sh
# Runs a Windows program under Wine, in a Wine prefix of the build's own and
# without a display, as the tests of the Windows programs run; with
# ELEVES_WINE_ON_X set, on the X display of DISPLAY, for the window's tests. With
# ELEVES_WINE_USER set, root runs it as that user, with a prefix of its own:
# rights on files then hold for it, as on Windows they hold for anybody.
# Usage: wine-run.sh PROGRAM.exe [ARGUMENT...]
: "${ELEVES_WINE_PREFIX:?set by the build}"
wine=${ELEVES_WINE:-wine64}
program=$1
# A UTF-8 locale, so that Wine hands non-ASCII arguments and names over intact.
display=
[ -n "${ELEVES_WINE_ON_X:-}" ] && display=${DISPLAY:?no X display for the window}
set -- env WINEDEBUG=-all DISPLAY="$display" WAYLAND_DISPLAY= LC_ALL=C.UTF-8 "$wine" "$@"
if [ -n "${ELEVES_WINE_USER:-}" ] && [ "$(id -u)" -eq 0 ]; then
    group=$(id -g "$ELEVES_WINE_USER")
    # Only where that user may reach the program: a build in a folder closed to
    # others stays with root.
    if setpriv --reuid="$ELEVES_WINE_USER" --regid="$group" --clear-groups test -r "$program" 2> /dev/null; then
        prefix="$ELEVES_WINE_PREFIX-$ELEVES_WINE_USER"
        mkdir -p "$prefix"
        chown "$ELEVES_WINE_USER" "$prefix"
        exec setpriv --reuid="$ELEVES_WINE_USER" --regid="$group" --clear-groups \
            env HOME="$prefix" WINEPREFIX="$prefix" "$@"
    fi
fi
WINEPREFIX=$ELEVES_WINE_PREFIX exec "$@"
