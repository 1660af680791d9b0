#!/usr/bin/env bash
# Makes the README's pictures (docs/screenshot.png and docs/images/*.png)
# from the program itself, on the offscreen platform: the wizard, the cover
# it makes, the print options and the label sheet dialog, as they are now.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/CMakeCache.txt ] || scripts/build.sh
cmake --build build --target make_screenshots
QT_QPA_PLATFORM=offscreen build/bench/app/make_screenshots docs
echo "written: docs/screenshot.png docs/images/*.png"
