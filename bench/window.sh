#!/usr/bin/env bash
# The window's costs: the copy of a changed frame to the screen at factors 1, 2 and 3 beside
# the previous build's full screen (window-blit), and the processor the idle tray view takes
# on an 800x600 screen (the full screen) and on a 2560x1440 one (the window at factor 2), for
# this build and, with --program, another one side by side, runs taking turns.
#
#   bench/window.sh [--runs=N] [--idle-seconds=S] [--repeats=N] [--program=PATH]
#
# --program names the previous build of plant-breeder to measure beside build/plant-breeder.
# Each screen is an X server of the script's own.
set -u
caller=$(pwd)
cd "$(dirname "$0")/.."
runs=3
idle_seconds=5
repeats=60
previous=""
for arg; do
    case $arg in
    --runs=*) runs=${arg#*=} ;;
    --idle-seconds=*) idle_seconds=${arg#*=} ;;
    --repeats=*) repeats=${arg#*=} ;;
    --program=*) previous=$(cd "$caller" && readlink -f "${arg#*=}") ;;
    *)
        sed -n '2,9s/^# \{0,1\}//p' "$0" >&2
        exit 2
        ;;
    esac
done
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null &&
    cmake --build build -j8 --target plant-breeder window-blit >/dev/null || exit 1
current=$(readlink -f build/plant-breeder)

scratch=$(mktemp -d)
xvfb=""
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

# screen WxH: an X server of our own with one screen that large, as DISPLAY.
screen() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    : >"$scratch/display"
    Xvfb -displayfd 4 -screen 0 "${1}x24" -nolisten tcp 4>"$scratch/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$scratch/display" ] && break
        sleep 0.05
    done
    export DISPLAY=":$(head -n1 "$scratch/display")"
}

# idle PROGRAM: % of one core the program takes over idle_seconds in its idle tray view.
idle() {
    local work ticks before after
    work=$(mktemp -d -p "$scratch")
    mkdir "$work/Save"
    (cd "$work" && exec "$1" >/dev/null 2>&1) &
    app=$!
    # Start-up and the first tray's drawing are over well within this.
    sleep 4
    xdotool mousemove 10 10
    sleep 1
    ticks=$(getconf CLK_TCK)
    before=$(awk '{ print $14 + $15 }' "/proc/$app/stat")
    sleep "$idle_seconds"
    after=$(awk '{ print $14 + $15 }' "/proc/$app/stat")
    xdotool key Escape
    wait "$app"
    app=""
    awk -v t=$((after - before)) -v hz="$ticks" -v s="$idle_seconds" \
        'BEGIN { printf "%.1f\n", 100 * t / hz / s }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

screen 3840x2160
build/bench/window-blit "$repeats"
echo

programs=("$current")
[ -n "$previous" ] && programs+=("$previous")
declare -A figures
for run in $(seq "$runs"); do
    echo "idle run $run of $runs" >&2
    for size in 800x600 2560x1440; do
        screen "$size"
        for p in "${!programs[@]}"; do
            figures[$size,$p]+="$(idle "${programs[p]}") "
        done
    done
done
printf '%-36s %14s' "idle tray view, % of one core" "this build"
[ -n "$previous" ] && printf ' %14s' "previous"
echo
for size in 800x600 2560x1440; do
    printf '%-36s' "on a $size screen"
    for p in "${!programs[@]}"; do
        printf ' %13s%%' "$(echo "${figures[$size,$p]}" | tr ' ' '\n' | grep . | median)"
    done
    echo
done
