#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# Remakes the pictures of the window with the example export loaded:
# docs/screenshot.png (Qt, under Xvfb) and docs/windows-screenshot.png (Win32,
# on a Wine virtual desktop under Xvfb). Usage: docs/take_screenshot.sh (after
# ./do test has built once)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DELEVES_DOCS=ON > /dev/null
cmake --build build --target window_screenshot
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
    build/bin/window_screenshot examples/export-ent.csv docs/screenshot.png
echo "docs/screenshot.png"
ctest --test-dir build-windows -R convertsTheExampleOnAVirtualDesktop --output-on-failure > /dev/null
cp build-windows/end-to-end/windows-window.png docs/windows-screenshot.png
echo "docs/windows-screenshot.png"
