#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# Runs a program on a virtual X server of its own. The server picks a free
# display itself, so that runs started at the same moment never share one, and
# it never resets, so that a program that connects after another has left
# always finds it.
# Usage: with_xvfb.sh WIDTHxHEIGHT PROGRAM...
size=$1
shift
folder=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3> "$folder/display" 2> "$folder/log" &
server=$!
trap 'kill "$server" 2> /dev/null; wait "$server" 2> /dev/null; rm -rf "$folder"' EXIT
. "$(dirname "$0")/started.sh"
# The number is written, with a line end, once the server takes connections.
if ! started "$server" grep -q '^[0-9][0-9]*$' "$folder/display"; then
    echo "Xvfb did not start:" >&2
    cat "$folder/log" >&2
    exit 1
fi
DISPLAY=":$(cat "$folder/display")" "$@"
