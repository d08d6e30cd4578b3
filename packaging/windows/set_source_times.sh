#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# Gives every file and folder under FOLDER the time of SOURCE_DATE_EPOCH, when
# it is set: the installer's cabinet keeps each file's time, which is then the
# same for every build of the same source.
# Usage: set_source_times.sh FOLDER
[ -n "${SOURCE_DATE_EPOCH:-}" ] || exit 0
exec find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
