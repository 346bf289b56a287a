# The sanitizer builds: where they live, how they are configured, and how their programs report.
# Sourced by test.sh and tests/fuzz/run.sh.

SANITIZE_BUILD=build-sanitize
# clang, optimised but with asserts on, so the sanitized runs check them as well.
SANITIZE_CONFIGURE=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" -DPLANT_BREEDER_SANITIZE=ON)
# Allegro itself never frees some of what it allocates at start-up (its system driver, the
# X connection), so leak reports would be its own: leak checking stays off.
# No timed release of freed memory to the system: its first clock reading would come from the
# first malloc, which a library's constructor can make before a preloaded libfaketime is ready
# (the end-to-end scripts' fixed clocks), and libfaketime then stops the clock.
export ASAN_OPTIONS=detect_leaks=0:strict_string_checks=1:allocator_release_to_os_interval_ms=-1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# ThreadSanitizer cannot share a build with AddressSanitizer, so it has a build of its own.
THREAD_SANITIZE_BUILD=build-thread
THREAD_SANITIZE_CONFIGURE=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" -DPLANT_BREEDER_THREAD_SANITIZE=ON)
# Every report ends its test; the few let through are named, with the reason, in the file.
THREAD_SANITIZE_SUPPRESSIONS="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/thread_sanitizer.supp"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$THREAD_SANITIZE_SUPPRESSIONS"
