#!/usr/bin/env bash
# Times plant-tool history on histories that end in a run of dropped steps (undo many, then
# make a new step), 20,000 and 160,000 long, in one run: a list linear in the steps takes
# about eight times as long for the longer run, the same time per step.
# PLANT_TOOL=PATH times another build of the tool on the same histories.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j8 --target plant-tool dropped-steps >/dev/null
tool=${PLANT_TOOL:-build/plant-tool}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

milliseconds() {
    local start
    start=$(date +%s%N)
    "$@" >/dev/null
    echo $((($(date +%s%N) - start) / 1000000))
}
for count in 20000 160000; do
    mkdir "$work/$count"
    build/bench/dropped-steps "$work/$count" "$count"
    ms=$(milliseconds "$tool" history "$work/$count")
    lines=$("$tool" history "$work/$count" | wc -l)
    printf '%6d dropped steps in a row: %5d lines listed in %6d ms, %5.2f us a step\n' \
        "$count" "$lines" "$ms" "$(awk -v ms="$ms" -v n="$lines" 'BEGIN { print ms * 1000 / n }')"
done
