#!/usr/bin/env bash
# How large the SVG documents grow on the drawing benchmark's worst case, and how close
# librsvg draws them back to the PNG: plant-tool's render of the worst-case tray, of its
# bushiest plant at 800x600 and at 1600x1200, and of the bushiest plant of the program's own
# first trays (the clock 2026-01-01 00:00:00 UTC), a sheet of those first trays, a table of
# plants from sparse to dense (sparse plants of the first trays, the bushiest of two bred
# lineages, as the enlarged view draws them and fitted to 1600x1200), and the program's own
# export (E over the worst-case plant in the tray view, 1600x1200): the lines
# against the picture's pixels and its lit (not black) pixels, the document's size and bytes
# per lit pixel, and the pixels unlike the PNG's.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(($(nproc) < 8 ? $(nproc) : 8))
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j"$jobs" --target plant-breeder plant-tool corpus-tray random-trays \
    >/dev/null
work=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
tool=$root/build/plant-tool
# Bred once into the build directory and kept there (minutes on every core the first time).
corpus=$root/build/bench/draw-bench-corpus.bin
worst=$("$root/build/bench/corpus-tray" "$corpus" list | awk '/worst/ {print $1; exit}')
read -r column row _ < <("$root/build/bench/corpus-tray" "$corpus" "$worst" "$work/worst.plt")
# The bushiest plants of two bred lineages, for the table of plants below.
for bred in "seed 1 gen 10" "seed 2 gen 30"; do
    index=$("$root/build/bench/corpus-tray" "$corpus" list | awk -v n="$bred" '$0 ~ n"$" {print $1}')
    read -r _ < <("$root/build/bench/corpus-tray" "$corpus" "$index" "$work/${bred// /-}.plt")
done
mkdir "$work/first"
"$root/build/tests/random-trays" 1767225600 "$work/first"

# judge NAME PNG SVG: one line of figures for a document and the PNG of the same picture.
judge() {
    local name=$1 png=$2 svg=$3 size lines bytes differing pixels lit
    size=$(identify -format '%wx%h' "$png")
    rsvg-convert -w "${size%x*}" -h "${size#*x}" "$svg" -o "$work/back.png"
    # Each line of a path is a move ("m") in its data.
    lines=$(grep -o ' d="[^"]*"' "$svg" | tr -cd 'm' | wc -c)
    bytes=$(stat -c %s "$svg")
    pixels=$((${size%x*} * ${size#*x}))
    lit=$(convert "$png" -alpha off -colorspace gray -threshold 0 -precision 16 \
        -format '%[fx:round(mean*w*h)]' info:)
    differing=$(compare -metric AE "$png" "$work/back.png" null: 2>&1 | cut -d' ' -f1)
    printf '%-40s %9s  %6d lines  %7d pixels, %7d lit  %8d bytes (%5.2f a lit pixel)  %5d differ (%.3f%%)\n' \
        "$name" "$size" "$lines" "$pixels" "$lit" "$bytes" "$(echo "$bytes / $lit" | bc -l)" \
        "$differing" "$(echo "100 * $differing / $pixels" | bc -l)"
}

# measure NAME SUBCOMMAND INPUT [OPTIONS...]: plant-tool's PNG and SVG of the same picture.
measure() {
    local name=$1
    shift
    "$tool" "$@" -o "$work/a.png" >/dev/null
    "$tool" "$@" -o "$work/a.svg" >/dev/null
    judge "$name" "$work/a.png" "$work/a.svg"
}

# The program's own export: E over the worst-case plant, in a tray view of the worst tray,
# under an X server of the script's own.
export_worst() {
    local fd display _
    mkdir -p "$work/e/Save"
    cp "$work/worst.plt" "$work/e/Save/Tray0.plt"
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    read -r -u "$fd" display
    export DISPLAY=:$display
    (cd "$work/e" && exec "$root/build/plant-breeder" >program.log 2>&1) &
    local program=$!
    sleep 3
    xdotool mousemove $((column * 80 + 40)) $((row * 80 + 40))
    sleep 0.1
    xdotool keydown e
    sleep 0.15
    xdotool keyup e
    for _ in $(seq 600); do
        compgen -G "$work/e/Exports/*[0-9].txt" >/dev/null && break
        sleep 0.2
    done
    for _ in $(seq 50); do
        kill -0 "$program" 2>/dev/null || break
        xdotool key Escape
        sleep 0.2
    done
    local png
    # E in the tray view writes the plant fitted as well, named -fit: the whole plant is the other.
    png=$(ls "$work"/e/Exports/*.png | grep -v -- '-fit\.png$')
    judge "E's export of the worst-case plant" "$png" "${png%.png}.svg"
}

measure "worst-case tray" render "$work/worst.plt"
measure "worst-case plant ($column,$row)" render "$work/worst.plt" --cell "$column,$row"
measure "worst-case plant ($column,$row), 1600x1200" render "$work/worst.plt" \
    --cell "$column,$row" --size 1600x1200 --line-width 1
measure "first trays' tray 8" render "$work/first/Tray8.plt"
measure "first trays' bushiest plant (0,6)" render "$work/first/Tray8.plt" --cell 0,6
measure "first trays' sheet" sheet "$work/first"
# Plants from sparse to dense: sparse ones light two or three pixels a line, nearly each line
# of a colour and so a path of its own; fitted to a large picture their lines grow long.
for cell in 9,0 4,3 1,0 2,0; do
    measure "first trays' sparse plant ($cell)" render "$work/first/Tray8.plt" --cell "$cell"
done
for cell in 1,0 2,0; do
    measure "sparse plant ($cell) fitted, 1600x1200" render "$work/first/Tray8.plt" --cell "$cell" \
        --fit --size 1600x1200 --line-width 1
done
for bred in "seed 1 gen 10" "seed 2 gen 30"; do
    measure "$bred's bushiest plant (0,0)" render "$work/${bred// /-}.plt" --cell 0,0
    measure "$bred's bushiest, fitted 1600x1200" render "$work/${bred// /-}.plt" --cell 0,0 \
        --fit --size 1600x1200 --line-width 1
done
export_worst
