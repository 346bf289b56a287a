#!/usr/bin/env bash
# Times plant-tool info beside render, in one run, on trays made to keep a count busy: a
# trunk that lists itself 3000 times, and a 1 MB tray whose every chromosome lists itself.
# PLANT_TOOL=PATH times another build of the tool on the same trays.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j8 --target plant-tool odd-tray >/dev/null
tool=${PLANT_TOOL:-build/plant-tool}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/tests/odd-tray "$work/trunk.plt" self-trunk 3000 0.4
build/tests/odd-tray "$work/loops.plt" self-loops 1048576 0.55

milliseconds() {
    local start
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    echo $((($(date +%s%N) - start) / 1000000))
}
for tray in trunk loops; do
    printf '%-6s render %6d ms   info %6d ms\n' "$tray" \
        "$(milliseconds "$tool" render "$work/$tray.plt" -o "$work/$tray.png")" \
        "$(milliseconds "$tool" info "$work/$tray.plt")"
done
