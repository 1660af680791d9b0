#!/usr/bin/env bash
# Makes the sample covers of examples/ again: their pictures, drawn by the
# generator, and their documents, laid out and saved by the program itself
# on the offscreen platform (the third one by its wizard, from the CDDB
# entry bench/samples/9c0eac0c). Run it after a change that alters what a
# saved document holds, then look at the samples and commit them.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/CMakeCache.txt ] || scripts/build.sh
cmake --build build --target make_samples
QT_QPA_PLATFORM=offscreen build/bench/samples/make_samples examples bench/samples/9c0eac0c
echo "written: examples/*.tvk, their pictures and examples/previews/*.png"
