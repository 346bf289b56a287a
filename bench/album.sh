#!/usr/bin/env bash
# Builds the album benchmark in Release and runs it; arguments go to the benchmark
# (--steps=N in the history, --kept=N plants kept among them, --repeats=N, --dir=SCRATCH).
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j8 --target album-bench >/dev/null
exec build/bench/album-bench "$@"
