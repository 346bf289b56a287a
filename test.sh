#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under a virtual X server of its own.
# With --sanitize the build is clang's, with AddressSanitizer and UndefinedBehaviorSanitizer,
# in build-sanitize/, and every test runs on it.
set -u
cd "$(dirname "$0")"
. scripts/deps.sh
ensure_packages "${PLANT_BREEDER_PACKAGES[@]}" || { echo "TESTS FAILED: could not install packages"; exit 1; }

build=build
configure=(-DCMAKE_BUILD_TYPE=Release)
case "${1:-}" in
"") ;;
--sanitize)
    . scripts/sanitize_build.sh
    build=$SANITIZE_BUILD
    configure=("${SANITIZE_CONFIGURE[@]}")
    ;;
*)
    echo "usage: ./test.sh [--sanitize]" >&2
    exit 2
    ;;
esac

cmake -S . -B "$build" "${configure[@]}" >/dev/null &&
    cmake --build "$build" -j"$(nproc)" >"$build.log" 2>&1 || {
    cat "$build.log"
    echo "TESTS FAILED: build failed"
    exit 1
}
rm -f "$build.log"

# An 800 x 600 x 24 screen, so a full-screen mode maps pixel for pixel onto the root window.
displayfile=$(mktemp)
Xvfb -displayfd 4 -screen 0 800x600x24 -nolisten tcp 4>"$displayfile" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null; rm -f "$displayfile"' EXIT
for _ in $(seq 100); do
    [ -s "$displayfile" ] && break
    sleep 0.1
done
[ -s "$displayfile" ] || { echo "TESTS FAILED: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$displayfile")"

ctest --test-dir "$build" --output-on-failure -j"$(nproc)" 2>&1 | tee "$build/ctest.log"
status=${PIPESTATUS[0]}
summary=$(grep -E "tests passed" "$build/ctest.log" | tail -n1)
if [ "$status" -eq 0 ]; then
    echo "TESTS PASSED: ${summary:-no summary}"
else
    echo "TESTS FAILED: ${summary:-ctest did not finish}"
fi
exit "$status"
