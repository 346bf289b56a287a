#!/usr/bin/env bash
# Times plant-tool render of the bushiest plant of a seeded tray in thin lines and in the
# wider lines a large picture gets by default, side by side in one run, and the same for a
# whole tray: what widening the lines costs the one drawing.
# PLANT_TOOL=PATH times another build of the tool on the same trays.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j8 --target plant-tool random-trays >/dev/null
tool=${PLANT_TOOL:-build/plant-tool}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The trays the program makes at 2026-01-01 00:00:00 UTC; tray 8's cell 0,6 is the bushiest.
build/tests/random-trays 1767225600 "$work"

milliseconds() {
    local start
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    echo $((($(date +%s%N) - start) / 1000000))
}
time_widths() {
    local name=$1 size=$2 width=$3
    shift 3
    local thin wide
    thin=$(milliseconds "$tool" render "$work/Tray8.plt" "$@" --size "$size" --line-width 1 \
        -o "$work/thin.png")
    wide=$(milliseconds "$tool" render "$work/Tray8.plt" "$@" --size "$size" --line-width "$width" \
        -o "$work/wide.png")
    printf '%-6s %-10s lines of 1: %6d ms   lines of %d: %6d ms\n' "$name" "$size" "$thin" "$width" "$wide"
}
time_widths plant 4000x3000 5 --cell 0,6
time_widths plant 8000x6000 10 --cell 0,6
time_widths tray 4000x2800 5
