#!/usr/bin/env bash
# Builds the history benchmark in Release and runs it; arguments go to the benchmark
# (--generations=N bred for the growth and commit times, --steps=N in the start-up history,
# --repeats=N, --dir=SCRATCH for the scratch Save folders, on the disk to be measured).
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j8 --target history-bench >/dev/null
exec build/bench/history-bench "$@"
