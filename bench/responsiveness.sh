#!/usr/bin/env bash
# Times the real program's first frame after start-up and its end after Escape, on a virtual
# X server of its own, with ordinary trays and with never-ending trays as tray 0.
# Options: --runs=N (default 5) runs per case.
set -eu
cd "$(dirname "$0")/.."
runs=5
for arg in "$@"; do
    case "$arg" in --runs=*) runs=${arg#--runs=} ;; esac
done
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j8 --target plant-breeder responsiveness render-frame hanging-tray >/dev/null

work=$(mktemp -d)
displayfile=$(mktemp)
Xvfb -displayfd 4 -screen 0 800x600x24 -nolisten tcp 4>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work" "$displayfile"' EXIT
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$displayfile")"

mkdir "$work/Save"
program=$(readlink -f build/plant-breeder)
build/tests/render-frame 1 "$work" "$work/frame.bmp"
build/bench/responsiveness "$program" "$work" "$work/frame.bmp" "$runs" "random trays"
# chromosomes, lengthScale, turn in angle units, the cells that hold the plant
while read -r k scale turn layout; do
    build/tests/hanging-tray "$work/Save/Tray0.plt" "$k" "$scale" "$turn" "$layout"
    build/bench/responsiveness "$program" "$work" "$work/frame.bmp" "$runs" \
        "tray 0: k=$k s=$scale turn=$turn $layout" || true
    rm -f "$work"/Save/*
done <<'CASES'
4 0.95 20 all
4 0.99 48 all
4 0.97 32 some
5 0.95 20 all
5 0.99 48 all
5 0.97 32 some
64 1 128 all
CASES
