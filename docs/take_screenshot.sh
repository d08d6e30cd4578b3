#!/usr/bin/env bash
# Remakes docs/screenshot.png: the window with the example export loaded, under
# Xvfb. Usage: docs/take_screenshot.sh (after ./do test or ./do run has built once)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DELEVES_DOCS=ON > /dev/null
cmake --build build --target window_screenshot
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
    build/bin/window_screenshot examples/export-ent.csv docs/screenshot.png
echo "docs/screenshot.png"
