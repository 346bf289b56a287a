#!/usr/bin/env bash
# How large plant-tool's SVG documents grow on the drawing benchmark's worst case, and how
# close librsvg draws them back to the PNG: for the worst-case tray, its bushiest plant at
# 800x600 and at 1600x1200, and the bushiest plant of the program's own first trays (the
# clock 2026-01-01 00:00:00 UTC), the lines against the picture's pixels, the document's
# size, and the share of pixels equal to the PNG's.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target plant-tool corpus-tray random-trays >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tool=$root/build/plant-tool
# Bred once into the build directory and kept there (minutes on every core the first time).
corpus=$root/build/bench/draw-bench-corpus.bin
worst=$("$root/build/bench/corpus-tray" "$corpus" list | awk '/worst/ {print $1; exit}')
read -r column row _ < <("$root/build/bench/corpus-tray" "$corpus" "$worst" "$work/worst.plt")
mkdir "$work/first"
"$root/build/tests/random-trays" 1767225600 "$work/first"

# measure NAME TRAY_FILE [OPTIONS...]
measure() {
    local name=$1 file=$2 size lines bytes differing pixels
    shift 2
    "$tool" render "$file" "$@" -o "$work/a.png" >/dev/null
    "$tool" render "$file" "$@" -o "$work/a.svg" >/dev/null
    size=$(identify -format '%wx%h' "$work/a.png")
    rsvg-convert -w "${size%x*}" -h "${size#*x}" "$work/a.svg" -o "$work/b.png"
    lines=$(grep -c '<line ' "$work/a.svg")
    bytes=$(stat -c %s "$work/a.svg")
    pixels=$((${size%x*} * ${size#*x}))
    differing=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 | cut -d' ' -f1)
    printf '%-40s %9s  %6d lines for %7d pixels  %8d bytes  %5d pixels differ (%.3f%%)\n' \
        "$name" "$size" "$lines" "$pixels" "$bytes" "$differing" \
        "$(echo "100 * $differing / $pixels" | bc -l)"
}

measure "worst-case tray" "$work/worst.plt"
measure "worst-case plant ($column,$row)" "$work/worst.plt" --cell "$column,$row"
measure "worst-case plant ($column,$row), 1600x1200" "$work/worst.plt" --cell "$column,$row" \
    --size 1600x1200 --line-width 1
measure "first trays' tray 8" "$work/first/Tray8.plt"
measure "first trays' bushiest plant (0,6)" "$work/first/Tray8.plt" --cell 0,6
