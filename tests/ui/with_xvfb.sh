#!/bin/sh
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
tries=0
# The number is written, with a line end, once the server takes connections.
until grep -q '^[0-9][0-9]*$' "$folder/display" 2> /dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 400 ] || ! kill -0 "$server" 2> /dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$folder/log" >&2
        exit 1
    fi
    sleep 0.05
done
DISPLAY=":$(cat "$folder/display")" "$@"
