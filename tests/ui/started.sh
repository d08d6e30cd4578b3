# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# For the scripts that start a server before the program they run: sourced.
#
# started PID COMMAND...: waits until COMMAND succeeds, which the server
# started as PID makes true once it serves; fails at once if that server ends,
# and after 20 seconds.
started() {
    started_server=$1
    shift
    started_tries=0
    until "$@" 2> /dev/null; do
        started_tries=$((started_tries + 1))
        if [ "$started_tries" -gt 400 ] || ! kill -0 "$started_server" 2> /dev/null; then
            return 1
        fi
        sleep 0.05
    done
}
