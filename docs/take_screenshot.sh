#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# Remakes the pictures of the window in docs/guide/images, which the README
# and the user guide show: each step of converting the example export, taken
# by the programs themselves, linux-*.png (Qt, under Xvfb) and windows-*.png
# (Win32, on a Wine virtual desktop under Xvfb). Usage: docs/take_screenshot.sh
# (after ./do test has built once)
set -euo pipefail
cd "$(dirname "$0")/.."
pictures=docs/guide/images
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake -S . -B build -DELEVES_DOCS=ON > /dev/null
cmake --build build --target window_screenshot
# From a folder that holds the export alone, which the open dialog shows.
cp examples/export-ent.csv "$scratch"
# In French, as the guide's readers see them.
(cd "$scratch" && xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb LANG=fr_FR.UTF-8 \
    "$OLDPWD/build/bin/window_screenshot" export-ent.csv eleves.csv "$OLDPWD/$pictures")
cmake --build build-windows --target eleves windows_end_to_end
ELEVES_WINE_LOCALE=fr_FR.UTF-8 ctest --test-dir build-windows -R convertsTheExampleOnAVirtualDesktop \
    --output-on-failure > /dev/null
cp build-windows/end-to-end/images/windows-*.png "$pictures"
ls "$pictures"/*.png
