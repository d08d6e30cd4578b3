#!/bin/sh
# Runs a program on the X display of the moment with the openbox window manager
# framing its windows, as on a real desktop. Usage: with_openbox.sh PROGRAM...
openbox --sm-disable > /dev/null 2>&1 &
manager=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 400 ] || ! kill -0 "$manager" 2> /dev/null; then
        echo "openbox did not take the display" >&2
        exit 1
    fi
    sleep 0.05
done
"$@"
status=$?
kill "$manager"
wait "$manager" 2> /dev/null
exit "$status"
