#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under a virtual X server of its own.
# With --sanitize the build is clang's, with AddressSanitizer and UndefinedBehaviorSanitizer,
# in build-sanitize/, and every test runs on it. With --thread it is clang's with
# ThreadSanitizer, in build-thread/, and the GoogleTest cases run on it: the drawing threads,
# draw jobs, growing drawings, the history and plant-tool. --warnings builds everything with
# -Werror -Wshadow in build-warnings/ and runs nothing; --format checks the layout of the C++
# files (scripts/check_format.sh).
set -u
cd "$(dirname "$0")"
. scripts/deps.sh
ensure_packages "${PLANT_BREEDER_PACKAGES[@]}" || { echo "TESTS FAILED: could not install packages"; exit 1; }

build=build
configure=(-DCMAKE_BUILD_TYPE=Release)
targets=()
tests=()
alone=()
case "${1:-}" in
"") ;;
--sanitize)
    . scripts/sanitize_build.sh
    build=$SANITIZE_BUILD
    configure=("${SANITIZE_CONFIGURE[@]}")
    ;;
--thread)
    . scripts/sanitize_build.sh
    build=$THREAD_SANITIZE_BUILD
    configure=("${THREAD_SANITIZE_CONFIGURE[@]}")
    # The end-to-end and install scripts run whole programs whose threads these tests cover.
    targets=(--target unit-tests plant-tool-tests clipboard-tests)
    tests=(-E '^(e2e|install|ToolTimeLimit)[.]')
    # plant-tool's time-limit cases expect drawings to end within about a second; slowed
    # some tenfold by the sanitizer, they only do so with no other test beside them.
    alone=(-R '^ToolTimeLimit[.]')
    ;;
--warnings)
    build=build-warnings
    configure=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS=-Werror -Wshadow")
    ;;
--format) exec scripts/check_format.sh ;;
*)
    echo "usage: ./test.sh [--sanitize | --thread | --warnings | --format]" >&2
    exit 2
    ;;
esac

cmake -S . -B "$build" "${configure[@]}" >/dev/null &&
    cmake --build "$build" -j"$(nproc)" "${targets[@]}" >"$build.log" 2>&1 || {
    cat "$build.log"
    echo "TESTS FAILED: build failed"
    exit 1
}
rm -f "$build.log"
if [ "${1:-}" = --warnings ]; then
    echo "WARNINGS PASSED: everything builds with -Wall -Wextra -Wshadow -Werror"
    exit 0
fi

# The GoogleTest cases share this one X server; each end-to-end script starts its own.
. scripts/xserver.sh
trap stop_xserver EXIT
start_xserver || { echo "TESTS FAILED: Xvfb did not start"; exit 1; }

ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "${tests[@]}" 2>&1 | tee "$build/ctest.log"
status=${PIPESTATUS[0]}
summary=$(grep -E "tests passed" "$build/ctest.log" | tail -n1)
if [ ${#alone[@]} -ne 0 ]; then
    ctest --test-dir "$build" --output-on-failure "${alone[@]}" 2>&1 | tee "$build/ctest-alone.log"
    [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
    summary="$summary; alone: $(grep -E "tests passed" "$build/ctest-alone.log" | tail -n1)"
fi
if [ "$status" -eq 0 ]; then
    echo "TESTS PASSED: ${summary:-no summary}"
else
    echo "TESTS FAILED: ${summary:-ctest did not finish}"
fi
exit "$status"
