#!/usr/bin/env bash
# Builds the drawing benchmark in Release and runs it; arguments go to the benchmark
# (--budget=SECONDS for the plain recursion, --repeats=N for the fast path,
# --only=TEXT for the trays whose name holds TEXT, such as --only="gen 10").
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target draw-bench >/dev/null
exec build/bench/draw-bench "$@"
