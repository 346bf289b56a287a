# The sanitizer build: where it lives, how it is configured, and how its programs report.
# Sourced by test.sh and tests/fuzz/run.sh.

SANITIZE_BUILD=build-sanitize
# clang, optimised but with asserts on, so the sanitized runs check them as well.
SANITIZE_CONFIGURE=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" -DPLANT_BREEDER_SANITIZE=ON)
# Allegro itself never frees some of what it allocates at start-up (its system driver, the
# X connection), so leak reports would be its own: leak checking stays off.
export ASAN_OPTIONS=detect_leaks=0:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
