#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# Runs a program on the X display of the moment with the openbox window manager
# framing its windows, as on a real desktop. Usage: with_openbox.sh PROGRAM...
openbox --sm-disable > /dev/null 2>&1 &
manager=$!
. "$(dirname "$0")/../started.sh"
managing() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}
if ! started "$manager" managing; then
    echo "openbox did not take the display" >&2
    exit 1
fi
"$@"
status=$?
kill "$manager"
wait "$manager" 2> /dev/null
exit "$status"
