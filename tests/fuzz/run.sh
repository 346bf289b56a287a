#!/usr/bin/env bash
# Builds the fuzz targets in the sanitizer build and runs each for SECONDS (default 60) from
# its seeds and the inputs kept from earlier runs; further arguments go to libFuzzer (such as
# -jobs=3 -workers=3). An input that breaks a target is kept beside its log, in
# build-sanitize/fuzz/TARGET/, and can be run again alone: build-sanitize/tests/fuzz/fuzz-TARGET FILE
set -u
cd "$(dirname "$0")/../.."
seconds=${1:-60}
shift $(($# > 0 ? 1 : 0))
. scripts/deps.sh
ensure_packages "${PLANT_BREEDER_PACKAGES[@]}" || { echo "FUZZ FAILED: could not install packages"; exit 1; }
. scripts/sanitize_build.sh
root=$(pwd)
build="$root/$SANITIZE_BUILD"
cmake -S . -B "$build" "${SANITIZE_CONFIGURE[@]}" >/dev/null &&
    cmake --build "$build" -j"$(nproc)" --target fuzz-tray-reader fuzz-plant-draw fuzz-plant-code fuzz-seeds \
        >"$build/fuzz-build.log" 2>&1 || {
    cat "$build/fuzz-build.log"
    echo "FUZZ FAILED: build failed"
    exit 1
}
# Speed over detail: no allocation stacks in reports and no filling of fresh memory. A
# kept input run again alone reports with the full detail of scripts/sanitize_build.sh.
export ASAN_OPTIONS="$ASAN_OPTIONS:malloc_context_size=0:max_malloc_fill_size=0"

status=0
for target in tray-reader plant-draw plant-code; do
    out="$build/fuzz/$target"
    mkdir -p "$out/corpus"
    rm -f "$out"/fuzz-*.log
    # With -jobs each process writes fuzz-N.log into the directory it starts in.
    (cd "$out" && "$build/tests/fuzz/fuzz-$target" -max_total_time="$seconds" -timeout=30 \
        -print_final_stats=1 -artifact_prefix="$out/" "$@" "$out/corpus" \
        "$build/tests/fuzz/seeds/$target" >"$out/log" 2>&1)
    result=$?
    runs=$(cat "$out/log" "$out"/fuzz-*.log 2>/dev/null |
        awk '/^stat::number_of_executed_units:/ { n += $2 } END { print n + 0 }')
    crashes=$(ls "$out" | grep -cE '^(crash|timeout|leak|oom|slow-unit)-')
    if [ "$result" -ne 0 ] || [ "$crashes" -ne 0 ]; then
        status=1
        tail -n 40 "$out/log" "$out"/fuzz-*.log 2>/dev/null
        echo "FUZZ FAILED: $target: $crashes inputs kept in $out after $runs runs"
    else
        echo "fuzz $target: $runs runs in $seconds s, no failure"
    fi
done
exit $status
