#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# Runs a program with an accessibility bus of its own, as a desktop with a
# screen reader gives one: a D-Bus session, the AT-SPI bus on it, and Qt told
# to speak on it. Usage: with_atspi.sh PROGRAM...
if [ -z "${ELEVES_ATSPI_SESSION:-}" ]; then
    ELEVES_ATSPI_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately > /dev/null 2>&1 &
launcher=$!
. "$(dirname "$0")/../started.sh"
if ! started "$launcher" dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    > /dev/null; then
    echo "the accessibility bus did not start" >&2
    exit 1
fi
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$@"
status=$?
kill "$launcher" 2> /dev/null
wait "$launcher" 2> /dev/null
exit "$status"
