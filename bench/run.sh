#!/usr/bin/env bash
# Builds the drawing benchmark in Release and runs it; arguments go to the benchmark
# (--budget=SECONDS for the plain recursion, --repeats=N for the fast path).
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target draw-bench >/dev/null
exec build/bench/draw-bench "$@"
