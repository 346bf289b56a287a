#!/usr/bin/env bash
# Builds the mutation benchmark in Release and runs it; arguments go to the benchmark
# (--repeats=N for the timings, --cache=FILE for the bred corpus).
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j8 --target mutation-bench >/dev/null
exec build/bench/mutation-bench "$@"
