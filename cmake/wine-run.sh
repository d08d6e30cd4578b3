#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# Runs a Windows program under Wine, in a Wine prefix of the build's own and
# without a display, as the tests of the Windows programs run; with
# ELEVES_WINE_ON_X set, on the X display of DISPLAY, for the window's tests. With
# ELEVES_WINE_USER set, root runs it as that user, with a prefix of its own:
# rights on files then hold for it, as on Windows they hold for anybody.
# ELEVES_WINEDEBUG, when set, is Wine's WINEDEBUG (none by default).
# Usage: wine-run.sh PROGRAM.exe [ARGUMENT...]
: "${ELEVES_WINE_PREFIX:?set by the build}"
wine=${ELEVES_WINE:-wine64}
program=$1
prefix=$ELEVES_WINE_PREFIX
display=
[ -n "${ELEVES_WINE_ON_X:-}" ] && display=${DISPLAY:?no X display for the window}
user=
as_user=
home=HOME=${HOME:-/}
if [ -n "${ELEVES_WINE_USER:-}" ] && [ "$(id -u)" -eq 0 ]; then
    group=$(id -g "$ELEVES_WINE_USER")
    # Only where that user may reach the program: a build in a folder closed to
    # others stays with root.
    if setpriv --reuid="$ELEVES_WINE_USER" --regid="$group" --clear-groups test -r "$program" 2> /dev/null; then
        user=$ELEVES_WINE_USER
        prefix="$prefix-$user"
        as_user="setpriv --reuid=$user --regid=$group --clear-groups"
        home=HOME=$prefix
    fi
fi

# A UTF-8 locale, so that Wine hands non-ASCII arguments and names over intact.
set -- env "$home" WINEPREFIX="$prefix" WINEDEBUG=${ELEVES_WINEDEBUG:--all} DISPLAY="$display" WAYLAND_DISPLAY= LC_ALL="${ELEVES_WINE_LOCALE:-C.UTF-8}" "$wine" "$@"

# The prefix is made whole once, before any program runs in it, and under a
# lock: Wine's first start in a prefix, made by two programs at once or cut
# short, leaves one in which no program starts.
mkdir -p "$(dirname "$prefix")"
(
    flock 9
    [ -f "$prefix/.made" ] && exit 0
    rm -rf "$prefix"
    mkdir -p "$prefix"
    [ -z "$user" ] || chown "$user" "$prefix"
    $as_user env "$home" WINEPREFIX="$prefix" WINEDEBUG=${ELEVES_WINEDEBUG:--all} DISPLAY= "$wine" wineboot --init > /dev/null 2>&1
    # A program that crashes ends, its backtrace printed, instead of waiting
    # behind a crash dialog on the display until the test's time runs out.
    $as_user env "$home" WINEPREFIX="$prefix" WINEDEBUG=-all DISPLAY= "$wine" reg add 'HKCU\Software\Wine\WineDbg' \
        /v ShowCrashDialog /t REG_DWORD /d 0 /f > /dev/null 2>&1
    $as_user env "$home" WINEPREFIX="$prefix" "$(dirname "$(command -v "$wine")")/wineserver" --wait
    touch "$prefix/.made"
) 9> "$prefix.lock" || exit 1

exec $as_user "$@"
