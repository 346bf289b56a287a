#!/usr/bin/env bash
# Times the real program's first frame and its end after Escape, and takes its peak memory,
# with one and with ten tray files of 62.8 MB (sound: long child lists that nothing draws),
# on a virtual X server of its own. The first run in a folder records the trays in a new
# history and is shown on a line of its own; the other runs find them recorded.
#
#   bench/large_trays.sh [--runs=N] [--bytes=B] [--program=PATH]...
#
# --program (may be given more than once) times other builds side by side, an older one for
# a comparison; by default build/plant-breeder.
set -eu
caller=$(pwd)
cd "$(dirname "$0")/.."
runs=5
bytes=62800000
programs=()
for arg in "$@"; do
    case "$arg" in
    --runs=*) runs=${arg#--runs=} ;;
    --bytes=*) bytes=${arg#--bytes=} ;;
    --program=*) programs+=("$(cd "$caller" && readlink -f "${arg#--program=}")") ;;
    *)
        sed -n '2,11s/^# \{0,1\}//p' "$0" >&2
        exit 2
        ;;
    esac
done
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j8 --target plant-breeder responsiveness render-frame large-tray >/dev/null
[ ${#programs[@]} -gt 0 ] || programs=("$(readlink -f build/plant-breeder)")

work=$(mktemp -d)
. scripts/xserver.sh
trap 'stop_xserver; rm -rf "$work"' EXIT
start_xserver || { echo "Xvfb did not start" >&2; exit 1; }

# Ten trays of different plants, made once.
for t in $(seq 0 9); do build/bench/large-tray "$work/large$t.plt" "$bytes" "$t"; done
mkdir "$work/frame"
build/tests/render-frame 1 "$work/frame" "$work/frame.bmp"

for program in "${programs[@]}"; do
    echo "$program"
    for count in 1 10; do
        folder=$work/run
        rm -rf "$folder"
        mkdir -p "$folder/Save"
        for t in $(seq 0 $((count - 1))); do cp "$work/large$t.plt" "$folder/Save/Tray$t.plt"; done
        build/bench/responsiveness "$program" "$folder" "$work/frame.bmp" 1 \
            "$count x $bytes bytes, first run" || true
        build/bench/responsiveness "$program" "$folder" "$work/frame.bmp" "$runs" \
            "$count x $bytes bytes" || true
    done
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
