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
. scripts/xserver.sh
trap 'stop_xserver; rm -rf "$work"' EXIT
start_xserver || { echo "Xvfb did not start" >&2; exit 1; }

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
